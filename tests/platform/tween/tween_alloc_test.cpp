// Steady-state tween playback must not allocate: every operator new in the measured frames counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/core/objects.h"
#include "platform/tween/tweens.h"
#include "support/engine_fixture.h"

namespace {
bool counting = false;
int allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

// Keeps a tween, a shake and a sequence with a callback going, each restarted from its own completion.
struct Looper {
    Transform* t = nullptr;
    int n = 0;
    void Move() {
        Tweens::LocalMove(*t, Vec3{static_cast<float>(n++ % 3), 0, 0}, 0.06f).OnComplete([this] { Move(); });
    }
    void Shake() {
        Tweens::ShakePosition(*t, 0.1f, 0.2f).OnComplete([this] { Shake(); });
    }
    void Pulse() {
        Tweens::CreateSequence()
            .Append(Tweens::Scale(*t, 1.2f, 0.04f))
            .InsertCallback(0.02f, [this] { ++n; })
            .Append(Tweens::Scale(*t, 1.0f, 0.04f))
            .OnComplete([this] { Pulse(); });
    }
};

}  // namespace

using TweenAllocationTest = EngineTest;

TEST_F(TweenAllocationTest, SteadyPlaybackAllocatesNothing) {
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b");
    auto c = GameObject::Create("c");
    Looper movers[3] = {{&a->transform()}, {&b->transform()}, {&c->transform()}};
    for (auto& m : movers) m.Move();
    movers[1].Shake();
    movers[2].Pulse();
    Frames(200);  // the pool reaches its working size
    counting = true;
    allocations = 0;
    Frames(200);
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(movers[2].n, 50);
}
