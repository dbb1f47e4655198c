// An axis-aligned box given by its centre and its size.
#pragma once

#include "platform/math/vec.h"

struct Bounds {
    engine::Vec3 Center;
    engine::Vec3 Size;

    bool operator==(const Bounds&) const = default;
};
