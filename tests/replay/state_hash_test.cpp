// The state hash's objects part covers what the game simulates and leaves out what is only drawn:
// objects marked PresentationOnly, wherever they sit among the others, change nothing.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/game_object.h"
#include "replay/marks/presentation_only.h"
#include "replay/state_hash.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using replay::PresentationOnly;
using replay::StateHash;

class StateHashTest : public EngineTest {};

// Three plain objects in a row, with `between` built after the first: each one's place in the
// hash's four streams depends on what comes before it.
uint64_t ObjectsPart(const std::function<void()>& between) {
    engine::Engine::Reset();
    GameObject::Create("A")->transform().SetLocalPosition({1, 0, 0});
    if (between) between();
    GameObject::Create("B")->transform().SetLocalPosition({0, 2, 0});
    GameObject::Create("C")->SetActive(false);
    return StateHash::Take().part(StateHash::Objects);
}

TEST_F(StateHashTest, ObjectsThatAreOnlyDrawnLeaveTheObjectsPartAlone) {
    const uint64_t plain = ObjectsPart({});
    EXPECT_EQ(ObjectsPart([] {
                  // A marked tree: a parent and a moved, hidden child.
                  auto hud = GameObject::Create("Popups");
                  auto child = GameObject::Create("Popup", &hud->transform());
                  child->transform().SetLocalPosition({5, 5, 0});
                  child->SetActive(false);
                  PresentationOnly::MarkTree(*hud);
              }),
              plain);
    EXPECT_NE(ObjectsPart([] { GameObject::Create("Extra"); }), plain);
    // Marking covers its own object only: a plain child of a marked parent still counts.
    EXPECT_NE(ObjectsPart([] {
                  auto hop = GameObject::Create("Hop");
                  hop->AddComponent<PresentationOnly>();
                  GameObject::Create("Model", &hop->transform());
              }),
              plain);
}

}  // namespace
