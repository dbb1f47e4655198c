// A level scene around the player's fish for the fish suites: the wired menu and game-state
// controller, the player (tagged "Player", a solid sphere on a gravity-free body, one child model per
// form), an eating sound and a modifier manager; builders for fish, gates and volumes on the track.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fish/fish_setup.h"
#include "fish/interaction_controller.h"
#include "fish/modification_manager.h"
#include "fish/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/objects.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/settings/settings.h"
#include "platform/vibration/vibration.h"
#include "support/engine_fixture.h"
#include "ui/wired_menu.h"

namespace fish_test {

struct PlayerSetup {
    int forms = 6;
    int startForm = 0;
    engine::Vec3 restScale{1, 1, 1};
};

class PlayerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A private store: parallel suites never share progress.
        engine::Settings::Open(":memory:");
        engine::Physics::ResetSettings();
        engine::Vibration::ResetForTests();
        sound = &engine::Audio::UseSilentBackend();
        engine::SceneManager::RegisterScene(1, "Level", [this] { BuildLevel(); });
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Physics::ResetSettings();
    }

    // Loads the level and runs its first frame.
    void Open(PlayerSetup player = {}) {
        setup = player;
        engine::SceneManager::LoadSceneNow(1);
        Frames(1);
    }

    void BuildLevel() {
        using engine::GameObject;
        engine::ConstructionScope wiring;
        menu = menu_test::WiredMenu{};
        menu.Build();

        auto object = GameObject::Create("Player");
        object->tag = "Player";
        object->transform().SetLocalScale(setup.restScale);
        object->AddComponent<engine::SphereCollider>(0.5f);
        body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        fish = object->AddComponent<InteractionController>();
        fish->fishTransformations = std::make_shared<FishTrasnformations>();
        models.clear();
        for (int i = 0; i < setup.forms; ++i) {
            auto model = GameObject::Create("Form " + std::to_string(i), &object->transform());
            model->SetActive(i == setup.startForm);
            models.push_back(model);
            fish->fishTransformations->fishes.push_back(Fish{model, static_cast<FishKind>(i), 0});
        }
        fish->activeFish = models;
        fish->currentFish = setup.startForm;
        fish->fishStatus = static_cast<FishKind>(setup.startForm);
        fish->poof = engine::MakePrefab("Poof", [] { return GameObject::Create("Poof"); });
        fish->audio = object->AddComponent<engine::AudioSource>();

        auto sounds = GameObject::Create("Sounds");
        eatSound = sounds->AddComponent<SoundManager>();
        eatSound->audio = sounds->AddComponent<engine::AudioSource>(
            std::make_shared<engine::AudioClip>("eat", 8000, std::vector<float>(800, 0.0f)));

        freezePanel = GameObject::Create("FreezePanel");
        freezePanel->SetActive(false);
        modifiers = GameObject::Create("Modifiers")->AddComponent<ModificationManager>();
        modifiers->playerToModify = object;
        modifiers->freezePanel = freezePanel;
    }

    // A fish of the track whose box overlaps the player at the start.
    static engine::Ref<engine::GameObject> Npc(FishKind kind, engine::Vec3 position = {0, 0, 0.9f}) {
        auto npc = engine::GameObject::Create("Npc " + std::to_string(static_cast<int>(kind)));
        npc->tag = "Npc";
        npc->transform().SetPosition(position);
        npc->AddComponent<engine::BoxCollider>();
        npc->AddComponent<FishSetup>(kind);
        return npc;
    }
    // A trigger box tagged `tag` under `parent` (or at the root).
    static engine::Ref<engine::GameObject> Volume(const std::string& tag, engine::Vec3 position,
                                                  engine::Vec3 size, engine::Transform* parent = nullptr) {
        auto volume = engine::GameObject::Create(tag, parent);
        volume->tag = tag;
        volume->transform().SetPosition(position);
        volume->AddComponent<engine::BoxCollider>(size)->SetIsTrigger(true);
        return volume;
    }
    // A gate across the track at z whose collider is tagged `tag`; returns the gate object.
    static engine::Ref<engine::GameObject> Gate(const std::string& tag, float z) {
        auto gate = engine::GameObject::Create("Gate");
        Volume(tag, {0, 0, z}, {4, 4, 0.2f}, &gate->transform());
        return gate;
    }
    // Sends the player forward along z at 5 units per second (0.1 per physics step).
    void Swim() { body->SetVelocity({0, 0, 5}); }

    int Poofs() const {
        int count = 0;
        for (const auto& obj : engine::SceneManager::GetActiveScene().objects())
            count += obj->IsAlive() && obj->name == "Poof(Clone)";
        return count;
    }
    int EatSounds() const { return sound->PlayCount("eat"); }
    int ActiveModel() const {
        int active = -1;
        for (size_t i = 0; i < models.size(); ++i)
            if (models[i]->activeSelf()) active = active == -1 ? static_cast<int>(i) : -2;
        return active;  // -1 none, -2 several
    }

    PlayerSetup setup;
    menu_test::WiredMenu menu;
    engine::Ref<InteractionController> fish;
    engine::Ref<engine::Rigidbody> body;
    std::vector<engine::Ref<engine::GameObject>> models;
    engine::Ref<SoundManager> eatSound;
    engine::Ref<ModificationManager> modifiers;
    engine::Ref<engine::GameObject> freezePanel;
    engine::SilentAudioBackend* sound = nullptr;
};

}  // namespace fish_test
