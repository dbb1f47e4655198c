// A float range read from tuning data. Nothing enforces MinValue <= MaxValue.
#pragma once

struct ValueRange {
    float MinValue = 0.0f;
    float MaxValue = 0.0f;

    bool operator==(const ValueRange&) const = default;
};
