#include "scenes/level_scene.h"

#include <cstdint>

#include <algorithm>
#include <cmath>

#include "camera/camera_rig_builder.h"
#include "config/game_config.h"
#include "config/game_config_loader.h"
#include "content/game_sounds.h"
#include "content/mesh_kind.h"
#include "fish/form_framing.h"
#include "fish/health.h"
#include "fish/interaction_controller.h"
#include "fish/modification_manager.h"
#include "game/flow/fall_watch.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_state_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/render_model/camera.h"
#include "platform/render_model/light.h"
#include "platform/render_model/mesh_renderer.h"
#include "racers/kx_npc_controller.h"
#include "racers/kx_player_controller.h"
#include "replay/marks/presentation_only.h"
#include "scenes/direct_level_caption.h"
#include "scenes/drag_hint.h"
#include "scenes/game_build.h"
#include "scenes/hint_card.h"
#include "scenes/level_layout.h"
#include "scenes/level_menus.h"
#include "scenes/level_scenery.h"
#include "scenes/level_theme.h"
#include "scenes/player_builder.h"
#include "scenes/rival_builder.h"
#include "scenes/run_hud.h"
#include "scenes/track_content.h"
#include "scenes/track_templates.h"
#include "track/kx_platform_controller.h"
#include "ui/music_switch.h"

namespace scenes {

using namespace engine;
using replay::PresentationOnly;
using namespace content;

namespace {

// Sand under the track and a few rocks and weeds beside it. Placed from a fixed pattern, not the
// game's random generator, so the dressing never changes how the track is laid out.
void BuildSeaBed(const Palette& palette, const LevelTheme& theme, float trackLength) {
    auto floor = GameObject::Create("SeaFloor");
    floor->transform().SetPosition({0.0f, -9.0f, trackLength * 0.5f});
    floor->transform().SetLocalScale({90.0f, 1.0f, trackLength + 160.0f});
    floor->AddComponent<MeshRenderer>(MeshKind::SeaFloor, palette.seaFloor);
    const MeshKind kinds[3] = {MeshKind::Rock, MeshKind::Seaweed, MeshKind::Coral};
    const MaterialRef materials[3] = {palette.rock, palette.seaweed, palette.coral};
    const float total = theme.mix[0] + theme.mix[1] + theme.mix[2];
    float credit[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i * 9.0f < trackLength + 40.0f; ++i) {
        // The theme's mix, spread evenly along the track (a smooth weighted round robin: equal
        // shares take rock, weed and coral in turn).
        int k = 0;
        for (int j = 0; j < 3; ++j) {
            credit[j] += theme.mix[j];
            if (credit[j] > credit[k]) k = j;
        }
        credit[k] -= total;
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        const float x = side * (7.0f + static_cast<float>((i * 37) % 11));
        const float size = 1.5f + static_cast<float>((i * 13) % 5) * 0.6f;
        auto deco = GameObject::Create("Scenery");
        deco->transform().SetPosition({x, -8.5f + size * 0.5f, i * 9.0f - 10.0f});
        deco->transform().SetLocalScale({size, size * (k == 1 ? 2.5f : 1.0f), size});
        deco->AddComponent<MeshRenderer>(kinds[k], materials[k]);
    }
}

// Degrees the chase camera swings up around the fish for each form, and its distance as a share of
// the rig's: the tall and the large forms are looked at more from above, so the lane ahead shows
// over their backs.
constexpr FormFraming::View kFormViews[] = {
    {0.0f, 1.0f}, {0.0f, 1.0f}, {11.0f, 1.05f}, {5.0f, 1.05f}, {8.0f, 1.1f}, {10.0f, 1.15f},
};

// The chase camera's framing per form: a holder between the rig's shake node and the camera, which
// swings around the rig's follow point (the shake node, at the rig's rest pose, sees that point at
// the inverse of the pose). The camera itself keeps its place in the holder, under one more holder
// that the finish's celebration swings round the fish; it returns that one.
Ref<GameObject> AddFormFraming(Camera& camera, const Ref<InteractionController>& player) {
    Transform& shake = *camera.transform().parent();
    auto holder = GameObject::Create("CameraFraming", &shake);
    holder->AddComponent<PresentationOnly>();
    auto swing = GameObject::Create("CameraSwing", &holder->transform());
    swing->AddComponent<PresentationOnly>();
    camera.transform().SetParent(&swing->transform(), false);
    auto framing = holder->AddComponent<FormFraming>();
    framing->player = player;
    framing->pivot = Quat::Euler(CameraRigBuilder::kRestEuler).Inverse() * (-CameraRigBuilder::kRestOffset);
    framing->views.assign(std::begin(kFormViews), std::end(kFormViews));
    return swing;
}

}  // namespace

std::shared_ptr<GameConfig> ShapedTrack(const std::shared_ptr<GameConfig>& config, const TrackShape& shape) {
    if (!shape.runs && !shape.gaps && !shape.pairs && !shape.connectorX) return config;
    auto shaped = std::make_shared<GameConfig>(*config);
    if (shape.runs) {
        shaped->MinMidPlatformsToSpawn = shape.runs->first;
        // The upper end is excluded; a single run length needs one above it.
        shaped->MaxMidPlatformsToSpawn = std::max(shape.runs->second, shape.runs->first + 1);
    }
    if (shape.gaps) shaped->GapInPlatformRange = {shape.gaps->first, shape.gaps->second};
    if (shape.pairs) shaped->DualConnectorProbability = *shape.pairs;
    if (shape.connectorX) shaped->ConnectorXRange = {shape.connectorX->first, shape.connectorX->second};
    return shaped;
}

GameSounds::MusicStyle ThemeMusic(const std::string& variation) {
    if (variation.empty()) return {};
    // The variation is logged so that a run shows which one was asked for.
    Log::Info("Music variation: " + variation);
    // The shipped themes go deeper and darker from the shallows to the abyss, and so does their
    // music: lower and slower, with another arrangement.
    struct Named {
        const char* name;
        GameSounds::MusicStyle style;
    };
    static constexpr Named kNamed[] = {{"shallows", {.transpose = 0, .tempo = 1.0f, .variation = 0}},
                                       {"kelp", {.transpose = 2, .tempo = 1.04f, .variation = 1}},
                                       {"wreck", {.transpose = -2, .tempo = 0.96f, .variation = 2}},
                                       {"twilight", {.transpose = -3, .tempo = 0.92f, .variation = 1}},
                                       {"abyss", {.transpose = -5, .tempo = 0.88f, .variation = 2}}};
    for (const Named& named : kNamed)
        if (variation == named.name) return named.style;
    // Any other name still gets a style of its own, worked out from its letters.
    uint32_t h = 2166136261u;
    for (char c : variation) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return {.transpose = static_cast<int>(h % 7u) - 3,
            .tempo = 0.94f + 0.02f * static_cast<float>((h >> 8) % 6u),
            .variation = static_cast<int>((h >> 16) % 3u)};
}

namespace {
std::optional<int>& RivalsForEveryLevel() {
    static std::optional<int> rivals;
    return rivals;
}
}  // namespace

void SetRivalsForEveryLevel(std::optional<int> rivals) {
    RivalsForEveryLevel() = rivals;
}

std::shared_ptr<GameConfig> SharedConfig() {
    // A track length for the loader and for every level of the build.
    static std::shared_ptr<GameConfig> config = GameConfigLoader::LoadDefault(kLevelCount + 1);
    return config;
}

void BuildLevelScene(int buildIndex) {
    BuildLevelScene(buildIndex, LevelSceneOverrides{});
}

void BuildLevelScene(int buildIndex, const LevelSceneOverrides& overrides) {
    const LevelLayout layout = overrides.layout
                                   ? *overrides.layout
                                   : LevelLayoutLoader::Load(LevelLayoutLoader::PathForLevel(buildIndex));
    const std::shared_ptr<GameConfig> config = overrides.config ? overrides.config : SharedConfig();
    // The track generator lays the level's own track shape; a tuning given instead of the asset is
    // taken as it is. Everything else reads the tuning itself, so a change to it reaches them.
    const std::shared_ptr<GameConfig> trackConfig =
        overrides.config ? overrides.config : ShapedTrack(config, layout.track);
    const Palette palette = MakePalette();
    ConfigureLevelPhysics();

    auto sun = GameObject::Create("Sun");
    sun->transform().SetRotation(Quat::Euler(50.0f, -30.0f, 0.0f));
    sun->AddComponent<Light>();
    const float length = config->PlatformLengths.at(static_cast<size_t>(buildIndex));
    const LevelTheme theme = LevelThemeLoader::Load(LevelThemeLoader::DefaultPath(), layout.theme);
    ApplyThemeWater(theme);
    palette.seaFloor->color = theme.floor;
    BuildSeaBed(palette, theme, length);

    // The menus' loop until PLAY, then the run's, in the theme's style (the switch is wired once
    // the menus are built).
    const GameSounds::MusicStyle musicStyle = ThemeMusic(theme.music);
    auto music = GameObject::Create("BackgroundMusic");
    auto musicSource = music->AddComponent<AudioSource>(GameSounds::MenuMusic(musicStyle), true, true);

    // The track generator, its pools and the final platform.
    auto track = GameObject::Create("Track");
    auto platforms = track->AddComponent<KxPlatformController>();
    const TrackTemplates pieces = MakeTrackTemplates(*config, palette);
    platforms->_configs = trackConfig;
    platforms->_startPlatform = pieces.startPlatform;
    platforms->_midPlatform = pieces.midPlatform;
    platforms->_endPlatform = pieces.endPlatform;
    platforms->_connectors = pieces.connector;
    platforms->_poolContainer = GameObject::Create("Pools", &track->transform());
    platforms->_finalPlatform = BuildFinalPlatform(palette);

    const PlayerObjects player = BuildPlayer(config, palette);
    const Ref<KxCameraController> camera = CameraRigBuilder::Build(config);
    const Ref<GameObject> cameraSwing =
        AddFormFraming(*CameraRigBuilder::CameraOf(*camera), player.interaction);

    // Health before the menus: the health bar subscribes to the health created last.
    const Ref<Health> health = GameObject::Create("Health")->AddComponent<Health>();
    const BuiltLevelMenus menus = BuildLevelMenus({config, music});
    auto musicSwitch = music->AddComponent<MusicSwitch>();
    musicSwitch->menus = menus.uiManager;
    musicSwitch->music = musicSource;
    musicSwitch->menuClip = GameSounds::MenuMusic(musicStyle);
    musicSwitch->runClip = GameSounds::RunMusic(musicStyle);
    BuildRunHud(menus, player).celebration->cameraSwing = cameraSwing;
    // A level opened directly over stored progress names itself; any other level ends that.
    if (DirectlyOpenedLevel() == buildIndex) {
        auto caption = menus.canvas->gameObject().AddComponent<DirectLevelCaption>();
        caption->level = buildIndex;
        caption->captions = {menus.levelCaption, menus.hudLevelCaption};
    } else {
        ForgetDirectlyOpenedLevel();
    }
    // The first level teaches steering until the player first drags.
    if (buildIndex == 1) DragHint::Build(menus.hud->transform(), *menus.inputSurface);
    // A level that brings something new says what it is when the run starts.
    if (!layout.hint.empty()) HintCard::Build(menus.hud->transform(), layout.hint);

    auto managers = GameObject::Create("Managers");
    auto modifiers = managers->AddComponent<ModificationManager>();
    modifiers->playerToModify = player.movingBody;
    modifiers->freezePanel = menus.freezePanel;
    // What the player racer reads: the steering state, the health it drains, the dragging flag.
    player.racer->steering = modifiers;
    player.racer->health = health;
    player.racer->input = menus.input;
    auto state = managers->AddComponent<GameStateController>();
    state->gameOverPanel = menus.gameOverPanel;
    // A fish that drops off the track loses the run.
    auto fallWatch = managers->AddComponent<FallWatch>();
    fallWatch->body = player.movingBody;
    menus.lossFeedback->player = player.interaction;
    menus.lossFeedback->fallWatch = fallWatch;

    auto gameManager = managers->AddComponent<GameManager>();
    gameManager->_configs = config;
    gameManager->_platformController = platforms;
    gameManager->_playerController = player.racer;
    gameManager->_cameraController = camera;
    gameManager->_npcController = GameObject::Create("Npcs")->AddComponent<KxNpcController>();

    // Created after the game manager, so it starts after the track has been laid out.
    auto content = GameObject::Create("LevelContent")->AddComponent<LevelContent>();
    content->platforms = platforms;
    content->player = player.interaction;
    content->layout = layout;
    content->templates = MakeContentTemplates(palette);

    // Also after the game manager: no mover draws a random number before the track is laid out.
    auto scenery = GameObject::Create("LevelScenery")->AddComponent<LevelScenery>();
    scenery->platforms = platforms;
    scenery->scenery = layout.scenery;
    scenery->builder.levelName = layout.name;
    scenery->builder.cam = CameraRigBuilder::CameraOf(*camera)->gameObject().SelfRef();
    scenery->builder.looks = MakeSceneryLooks();

    const int rivals = overrides.rivals.value_or(RivalsForEveryLevel().value_or(layout.rivals));
    if (rivals > 0)
        SetUpRace({rivals, config, palette, gameManager, player.racer, platforms, &menus.hud->transform(),
                   modifiers, &menus.winCard->transform()});
}

}  // namespace scenes
