/*
 * Exercises pools of copies made from one prefab, first directly and then through a manager that
 * keeps pools by key. Items leave a pool with Get and come back with Add or Reset; a returned item
 * is deactivated and hung under the pool's container, and idle stock beyond the maximum is
 * destroyed, oldest first. Destruction takes effect at the end of a frame, so the tests step one
 * before they check that a reference has gone dead. The manager is used through static calls, so
 * its fixture destroys the pools it used after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "kit/pool/pool.h"
#include "kit/pool/pool_manager.h"
#include "platform/core/objects.h"
#include "support/engine_fixture.h"

using namespace engine;
using Kelvo::ResourcePool::InvalidCastError;
using Kelvo::ResourcePool::Pool;
using Kelvo::ResourcePool::PoolManager;

namespace {

// The prefab carries a Platform and never a Racer, so asking for a Racer is how the tests provoke
// a type mismatch.
struct Platform : Component {};
struct Racer : Component {};

class PoolTest : public EngineTest {
  protected:
    // The copies are named "Platform(Clone)", which lets CountNamed tell them from a pool's
    // container, itself named "Platform".
    PrefabRef platform = MakePrefab("Platform", [] {
        auto o = GameObject::Create("Platform");
        o->AddComponent<Platform>();
        return o;
    });
    void SetUp() override {
        EngineTest::SetUp();
        parent = GameObject::Create("Pools");
    }
    Ref<GameObject> parent;

    static int CountNamed(const std::string& name) {
        int n = 0;
        // The condition adds 1 or 0. The IsAlive check keeps out objects that are destroyed but
        // still listed in the scene.
        for (const auto& o : Engine::ActiveScene().objects()) n += o->IsAlive() && o->name == name;
        return n;
    }
};

}  // namespace

TEST_F(PoolTest, InitialStockIsCappedByTheMaximumAndIdle) {
    struct Case {
        int initialSize, maxSize, stock;
    };
    // The stock is the smaller of both sizes and never below zero: 20 of at most 30 gives 20, 20
    // of at most 10 gives 10, and -3 is taken as 0 instead of failing.
    for (Case c : {Case{20, 30, 20}, Case{20, 10, 10}, Case{0, 5, 0}, Case{-3, 5, 0}}) {
        SCOPED_TRACE(c.initialSize);
        Pool<GameObject> pool(&parent->transform(), platform, c.initialSize, c.maxSize);
        EXPECT_EQ(pool.IdleCount(), c.stock);
        Transform& container = pool.Container()->transform();
        EXPECT_EQ(pool.Container()->name, "Platform");
        EXPECT_EQ(container.parent(), &parent->transform());
        EXPECT_EQ(container.childCount(), c.stock);
        for (int i = 0; i < pool.IdleCount(); ++i) EXPECT_FALSE(pool.Idle(i)->activeSelf());
    }
}

TEST_F(PoolTest, TheContainerSitsAtLocalZeroUnderItsParent) {
    // The parent is moved and turned on purpose. A container that kept its world placement at the
    // origin would then have a local offset and rotation, and the checks below would notice.
    parent->transform().SetPosition({5, 1, 2});
    parent->transform().SetEulerAngles({0, 90, 0});
    Pool<GameObject> pool(&parent->transform(), platform, 1, 1);
    EXPECT_EQ(pool.Container()->transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(pool.Container()->transform().localRotation(), Quat::Identity());
}

TEST_F(PoolTest, GetGrowsBeyondTheStockAndResetTrimsTheOldestIdleItems) {
    Pool<GameObject> pool(&parent->transform(), platform, 10, 10);
    std::vector<Ref<GameObject>> out;
    // The first ten come from the stock and the last two are made on demand. The maximum limits
    // how many items lie idle, not how many may be out.
    for (int i = 0; i < 12; ++i) out.push_back(pool.Get());
    EXPECT_EQ(pool.IdleCount(), 0);
    EXPECT_EQ(pool.ActiveCount(), 12);
    EXPECT_FALSE(out[11]->activeSelf());  // handed out, not activated

    // Activated so that the later check for inactive items proves that Reset switched them off.
    for (auto& item : out) item->SetActive(true);
    pool.Reset();
    Frames(1);  // destruction happens at the end of the frame
    // Twelve items come back into a stock of at most ten, so two have to go.
    EXPECT_EQ(pool.IdleCount(), 10);
    EXPECT_FALSE(out[0]);  // the two handed out first went back first and were trimmed
    EXPECT_FALSE(out[1]);
    for (int i = 2; i < 12; ++i) {
        EXPECT_TRUE(out[i]);
        EXPECT_FALSE(out[i]->activeSelf());
    }
    EXPECT_TRUE(pool.Idle(0).Is(out[2]));  // and the rest are handed out in the order they came back
}

TEST_F(PoolTest, AddTakesAnItemBackDeactivatedKeepingItsWorldPlacement) {
    Pool<GameObject> pool(&parent->transform(), platform, 0, 2);
    Ref<GameObject> item = pool.Get();
    EXPECT_EQ(CountNamed("Platform(Clone)"), 1);  // made on demand
    auto elsewhere = GameObject::Create("Elsewhere");
    // The offset separates world from local placement. At world (1, 2, 3) the item's local z is 3
    // - 40 = -37, so a pool that kept local values while changing the parent would put it
    // somewhere else.
    elsewhere->transform().SetPosition({0, 0, 40});
    item->transform().SetParent(&elsewhere->transform());
    item->transform().SetPosition({1, 2, 3});
    item->SetActive(true);

    pool.Add(item);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(item->transform().parent(), &pool.Container()->transform());
    EXPECT_EQ(item->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(pool.ActiveCount(), 0);
    // The pool started without stock, so this can only be the item just returned.
    EXPECT_TRUE(pool.Get().Is(item));
}

TEST_F(PoolTest, AnItemNeverHandedOutJoinsTheStockAndMayPushAnOlderOneOut) {
    Pool<GameObject> pool(&parent->transform(), platform, 2, 2);
    Ref<GameObject> oldest = pool.Idle(0);
    // Made without the pool, which therefore has no record of having handed it out.
    Ref<GameObject> stranger = Instantiate(*platform);
    pool.Add(stranger);
    Frames(1);
    // The full stock of two takes a third item and drops the one at the front, so the newcomer
    // ends up last, at index 1.
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_FALSE(oldest);
    EXPECT_TRUE(pool.Idle(1).Is(stranger));
}

TEST_F(PoolTest, DestroyTakesEverythingBackAndDestroysTheContainer) {
    Pool<GameObject> pool(&parent->transform(), platform, 3, 5);
    // Still out when the pool is destroyed. Holding a Ref does not keep it alive, as the checks
    // after the frame show.
    Ref<GameObject> out = pool.Get();
    Ref<GameObject> idle = pool.Idle(0);
    Ref<GameObject> container = pool.Container();
    pool.Destroy();
    Frames(1);
    EXPECT_FALSE(container);
    EXPECT_FALSE(out);
    EXPECT_FALSE(idle);
    EXPECT_EQ(pool.IdleCount(), 0);
    // Only the pool's own container goes; the parent passed in belongs to the caller.
    EXPECT_TRUE(parent);
}

TEST_F(PoolTest, ComponentPoolsHandOutTheComponentOfEachCopy) {
    Pool<Platform> pool(&parent->transform(), platform, 1, 1);
    Ref<Platform> item = pool.Get();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->gameObject().name, "Platform(Clone)");
    // Handing back the component is enough: the pool deactivates the whole game object that it
    // sits on.
    pool.Add(item);
    EXPECT_FALSE(item->gameObject().activeSelf());

    // A component pool checks the prefab when it is built, so the mismatch surfaces before an item
    // is requested.
    EXPECT_THROW(Pool<Racer>(&parent->transform(), platform, 1, 1), std::invalid_argument);
}

class PoolManagerTest : public PoolTest {
  protected:
    void TearDown() override {
        // Both keys are destroyed whether or not the test used them, which works because
        // destroying an unregistered key does nothing. It happens before the base teardown, while
        // the engine of this test still exists.
        PoolManager::DestroyPool(PoolManager::Pool::None);
        PoolManager::DestroyPool(PoolManager::Pool::Voxel);
        PoolTest::TearDown();
    }
};

TEST_F(PoolManagerTest, UnregisteredKeysDoNothingUntilAGetCreatesThePool) {
    // Neither call may throw or create a pool as a side effect, which HasPool confirms.
    PoolManager::ResetPool(PoolManager::Pool::Voxel);
    PoolManager::DestroyPool(PoolManager::Pool::Voxel);
    EXPECT_FALSE(PoolManager::HasPool(PoolManager::Pool::Voxel));

    Ref<Platform> first = PoolManager::GetFromPool<Platform>(PoolManager::Pool::Voxel, platform);
    ASSERT_TRUE(first);
    EXPECT_TRUE(PoolManager::HasPool(PoolManager::Pool::Voxel));
    EXPECT_EQ(CountNamed("Platform(Clone)"), 1);

    // Idle cap 10: twelve copies returned leave ten.
    std::vector<Ref<GameObject>> out;
    // These eleven and first make twelve copies out at once.
    for (int i = 0; i < 11; ++i)
        out.push_back(PoolManager::GetFromPool<GameObject>(PoolManager::Pool::Voxel, platform));
    PoolManager::ResetPool(PoolManager::Pool::Voxel);
    Frames(1);
    EXPECT_EQ(CountNamed("Platform(Clone)"), 10);
    // Handed out first, so it comes back first and is one of the two trimmed.
    EXPECT_FALSE(first);
}

TEST_F(PoolManagerTest, AnItemOfTheWrongTypeIsAnInvalidCastAfterItWasHandedOut) {
    // The copy is taken from the pool before its type is checked. It therefore exists and counts
    // as handed out even though the caller never receives it.
    EXPECT_THROW(PoolManager::GetFromPool<Racer>(PoolManager::Pool::None, platform), InvalidCastError);
    EXPECT_EQ(CountNamed("Platform(Clone)"), 1);
    // The first copy is out, so the next request makes a second one.
    PoolManager::GetFromPool<Platform>(PoolManager::Pool::None, platform);
    EXPECT_EQ(CountNamed("Platform(Clone)"), 2);
}

TEST_F(PoolManagerTest, PoolsGoUnderTheSceneContainerAndAcceptAddedItems) {
    Ref<PoolManager> manager;
    {
        ConstructionScope wiring;  // fields are assigned before the component wakes
        manager = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        manager->_PoolContainer = &parent->transform();
    }
    Ref<GameObject> loose = Instantiate(*platform);
    loose->SetActive(true);
    // No pool exists under this key yet, and this call gives no template. The pool is created all
    // the same and takes the item in.
    PoolManager::AddToPool<GameObject>(PoolManager::Pool::Voxel, loose);
    EXPECT_FALSE(loose->activeSelf());
    // Two levels up: the item's parent is the pool's container, and that one sits under the
    // container set in the manager.
    EXPECT_EQ(loose->transform().parent()->parent(), &parent->transform());

    // The added item is handed out first; the template given later makes the next ones.
    EXPECT_TRUE(PoolManager::GetFromPool<GameObject>(PoolManager::Pool::Voxel, platform).Is(loose));
    // The loose item is out again and the pool is empty, so this request succeeds only if the pool
    // has picked up the template.
    EXPECT_TRUE(PoolManager::GetFromPool<Platform>(PoolManager::Pool::Voxel, platform));
}
