#include "fish/billboard.h"

#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Turns and moves the camera in the per-frame update, as a camera rig could.
class SwingingCamera : public Component {
  public:
    void Update() override {
        transform().Rotate({0.0f, 7.0f, 0.0f}, Space::World);
        transform().Translate({0.0f, 0.0f, 1.0f});
    }
};

class BillboardTest : public EngineTest {};

}  // namespace

TEST_F(BillboardTest, FacesTheWayTheCameraLooksAfterTheCameraHasMoved) {
    // The sprite is created first, so its per-frame update would run before the camera's.
    auto sprite = GameObject::Create("Bubble")->AddComponent<Billboard>();
    sprite->transform().SetPosition({4.0f, -2.0f, 30.0f});
    auto camera = GameObject::Create("Camera");
    camera->transform().SetRotation(Quat::Euler(25.0f, -40.0f, 0.0f));
    camera->AddComponent<SwingingCamera>();
    sprite->cam = camera;
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        EXPECT_NEAR(Distance(sprite->transform().forward(), camera->transform().forward()), 0.0f, 1e-5f);
        // World up is kept: no roll.
        EXPECT_NEAR(sprite->transform().right().y, 0.0f, 1e-5f);
    }
    EXPECT_EQ(sprite->transform().position(), (Vec3{4.0f, -2.0f, 30.0f}));
}
