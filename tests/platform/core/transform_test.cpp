/*
 * Checks how parent and child transforms combine, what reparenting preserves, how children are
 * looked up and ordered, and the range of Euler angles read back. The expected values are worked
 * out by hand from simple placements, then compared with a small tolerance.
 */
#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
class TransformTest : public EngineTest {};
}  // namespace

TEST_F(TransformTest, WorldPlacementComposesParentPositionRotationAndScale) {
    auto parent = GameObject::Create("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quat::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    auto child = GameObject::Create("c", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0),
    // then added to the parent's (10, 0, 0).
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    child->transform().SetPosition({10, 4, 0});
    // The inverse path: the world offset from the parent is (0, 4, 0), the yaw leaves it
    // unchanged, and dividing by scale 2 gives (0, 2, 0).
    ExpectNear(child->transform().localPosition(), {0, 2, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalValues) {
    auto a = GameObject::Create("a");
    a->transform().SetPosition({5, 0, 0});
    auto b = GameObject::Create("b");
    b->transform().SetPosition({1, 1, 1});
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position(), {1, 1, 1});
    // With true the world place is kept, so the local position becomes (1, 1, 1) minus the
    // parent's (5, 0, 0).
    ExpectNear(b->transform().localPosition(), {-4, 1, 1});
    auto c = GameObject::Create("c");
    c->transform().SetLocalPosition({1, 1, 1});
    c->transform().SetParent(&a->transform(), false);
    // With false the local values are kept and the object moves with its new parent, from x 1 to x
    // 6.
    ExpectNear(c->transform().position(), {6, 1, 1});
}

TEST_F(TransformTest, ChildrenByIndexPathAndSiblingIndex) {
    auto root = GameObject::Create("Panel");
    auto bg = GameObject::Create("Rank Bg", &root->transform());
    auto txt = GameObject::Create("txtRank", &bg->transform());
    auto other = GameObject::Create("Other", &root->transform());
    EXPECT_EQ(root->transform().Find("Rank Bg/txtRank"), &txt->transform());
    EXPECT_EQ(root->transform().Find("Rank Bg/missing"), nullptr);
    EXPECT_EQ(&root->transform().GetChild(1), &other->transform());
    // A missing path gives null, but an index past the last child throws.
    EXPECT_THROW(root->transform().GetChild(2), std::out_of_range);
    other->transform().SetAsFirstSibling();
    EXPECT_EQ(other->transform().GetSiblingIndex(), 0);
    // Moving Other to the front pushes its sibling from index 0 to 1.
    EXPECT_EQ(bg->transform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, EulerAnglesReadBackInRange) {
    auto t = GameObject::Create("t");
    t->transform().SetEulerAngles({0, -30, 0});
    ExpectNear(t->transform().eulerAngles(), {0, 330, 0}, 1e-2f);
}
