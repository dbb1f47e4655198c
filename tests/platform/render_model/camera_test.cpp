/*
 * Checks which camera counts as the main one as tags and activation change, and how world points
 * map to the viewport, where 0.5 is the middle of x and y and z is the distance ahead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/objects.h"
#include "platform/render_model/camera.h"
#include "support/engine_fixture.h"

using namespace engine;

using CameraTest = EngineTest;

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
    EXPECT_FALSE(Camera::main());
    auto a = GameObject::Create("a")->AddComponent<Camera>();
    EXPECT_TRUE(Camera::main().Is(a));
    auto bObj = GameObject::Create("b");
    bObj->tag = "MainCamera";
    auto b = bObj->AddComponent<Camera>();
    EXPECT_TRUE(Camera::main().Is(b));
    // An inactive object takes its camera out of the choice despite the tag, so the untagged one
    // serves again.
    bObj->SetActive(false);
    EXPECT_TRUE(Camera::main().Is(a));
}

TEST_F(CameraTest, WorldToViewportFollowsTheCamera) {
    auto cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform().SetPosition(Vec3(0, 5, -10));
    cam->transform().LookAt(Vec3(0, 5, 0));
    const float aspect = 0.5f;
    Vec3 ahead = cam->WorldToViewportPoint(Vec3(0, 5, 0), aspect);
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(cam->WorldToViewportPoint(Vec3(2, 5, 0), aspect).x, 0.5f);  // x right stays right
    EXPECT_LT(cam->WorldToViewportPoint(Vec3(0, 3, 0), aspect).y, 0.5f);
    EXPECT_LT(cam->WorldToViewportPoint(Vec3(0, 5, -20), aspect).z, 0.0f);  // behind
    // The edge of the vertical field of view maps to the top of the viewport.
    float halfHeight = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(cam->WorldToViewportPoint(Vec3(0, 5 + halfHeight, 0), 0.5f).y, 1.0f, 1e-4f);
}
