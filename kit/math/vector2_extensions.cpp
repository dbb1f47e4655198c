/*
 * Linear nearest-point search that compares squared distances, which order points as true
 * distances do.
 */
#include "kit/math/vector2_extensions.h"

#include "platform/math/mathf.h"

int Vector2Extensions::GetIndexOfClosestPoint(std::span<const engine::Vec2> collection, engine::Vec2 point) {
    float best = engine::mathf::kMaxFloat;
    int result = 0;
    for (size_t i = 0; i < collection.size(); ++i) {
        float d = (point - collection[i]).SqrMagnitude();
        // A NaN distance fails this test and leaves the result unchanged.
        if (d < best) {
            best = d;
            result = static_cast<int>(i);
        }
    }
    return result;
}
