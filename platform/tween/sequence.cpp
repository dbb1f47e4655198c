/*
 * Turns timeline calls on a sequence handle into entries in TweenRunner's pool, with seconds
 * rounded to whole microseconds. Tweens and callbacks both end in TweenRunner::Place, which works
 * out where they land. Once the sequence has ended, these calls do nothing.
 */
#include "platform/tween/sequence.h"

#include <cmath>

#include "platform/tween/tween_runner.h"

namespace engine {

namespace {
int64_t ToUs(float seconds) {
    return std::llround(static_cast<double>(seconds) * 1e6);
}
}  // namespace

void Sequence::Place(const Tween& tween, float atSeconds, bool append) {
    auto& runner = TweenRunner::Instance();
    if (!Live() || !runner.Find(tween.index(), tween.generation())) return;
    runner.Place(_index, tween.index(), ToUs(atSeconds), append);
}

// The callback becomes a node of zero length, so it completes, and fires, as soon as the timeline
// reaches it. The liveness test comes before Create, which could otherwise leave a top-level node
// that fires by itself.
void Sequence::PlaceCallback(std::function<void()> callback, float atSeconds, bool append) {
    if (!Live()) return;
    auto& runner = TweenRunner::Instance();
    const uint32_t node = runner.Create(TweenKind::Callback);
    runner.Node(node).onComplete = std::move(callback);
    runner.Place(_index, node, ToUs(atSeconds), append);
}

Sequence& Sequence::Append(const Tween& tween) {
    Place(tween, 0.0f, true);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    Place(tween, atSeconds, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Live()) TweenRunner::Instance().AppendInterval(_index, ToUs(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    PlaceCallback(std::move(callback), 0.0f, true);
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    PlaceCallback(std::move(callback), atSeconds, false);
    return *this;
}

}  // namespace engine
