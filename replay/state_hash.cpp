#include "replay/state_hash.h"

#include <cstring>

#include "fish/health.h"
#include "fish/interaction_controller.h"
#include "game/flow/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/random/random.h"
#include "platform/settings/settings.h"
#include "racers/kx_player_controller.h"
#include "replay/marks/presentation_only.h"
#include "ui/ui_manager.h"

namespace replay {

namespace {

// 64-bit FNV-1a, fed value by value in little-endian byte order (so the hash does not depend on the
// machine), floats by their bit patterns.
class Fnv1a {
  public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            _h ^= p[i];
            _h *= 0x100000001b3ULL;
        }
    }
    void U64(uint64_t v) {
        unsigned char b[8];
        for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
        Bytes(b, 8);
    }
    void U32(uint32_t v) {
        unsigned char b[4];
        for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
        Bytes(b, 4);
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) {
        uint32_t bits = 0;  // (memcpy: the web build's standard library has no bit_cast)
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void V3(engine::Vec3 v) {
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }
    void Text(std::string_view s) {
        U32(static_cast<uint32_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    uint64_t value() const { return _h; }

  private:
    uint64_t _h = 0xcbf29ce484222325ULL;
};

// A part whose subject is absent in this scene (no player in the loader) hashes this marker.
constexpr uint32_t kAbsent = 0xab5e47u;

}  // namespace

StateHash StateHash::Take() {
    StateHash hash;
    auto put = [&hash](Part part, const Fnv1a& h) { hash._parts[part] = h.value(); };
    {
        Fnv1a h;
        h.I32(engine::Engine::ActiveScene().buildIndex());
        put(Scene, h);
    }
    {
        Fnv1a h;
        h.I32(engine::Time::frameCount());
        h.U64(static_cast<uint64_t>(engine::Time::timeUs()));
        h.U64(static_cast<uint64_t>(engine::Time::fixedTimeUs()));
        put(Clock, h);
    }
    {
        Fnv1a h;
        h.F32(engine::Time::timeScale());
        put(TimeScale, h);
    }

    Fnv1a progress, pose, offset, form;
    KxPlayerController* player =
        GameManager::instance ? GameManager::instance->_playerController.Get() : nullptr;
    if (player) {
        progress.F32(player->InterpolationValue());
        if (player->_MovingObj) {
            pose.V3(player->_MovingObj->position());
            const engine::Quat q = player->_MovingObj->rotation();
            pose.F32(q.x);
            pose.F32(q.y);
            pose.F32(q.z);
            pose.F32(q.w);
        } else {
            pose.U32(kAbsent);
        }
        offset.F32(player->RightPosition());
        offset.F32(player->DragRotationDelta());
        if (InteractionController* fish = player->interaction.Get()) {
            form.I32(static_cast<int32_t>(fish->fishStatus));
            form.I32(fish->currentFish);
        } else {
            form.U32(kAbsent);
        }
    } else {
        for (Fnv1a* h : {&progress, &pose, &offset, &form}) h->U32(kAbsent);
    }
    put(Progress, progress);
    put(Pose, pose);
    put(Offset, offset);
    put(Form, form);
    {
        Fnv1a h;
        if (::Health* health = ::Health::instance.Get()) {
            h.F32(health->currentHealth);
            h.F32(health->maxHealth);
        } else {
            h.U32(kAbsent);
        }
        put(Health, h);
    }
    {
        Fnv1a h;
        if (UIManager* menu = UIManager::instance.Get())
            h.I32(menu->levelScore);
        else
            h.U32(kAbsent);
        put(Score, h);
    }
    {
        // Four interleaved streams (the i-th object hashed feeds stream i mod 4), so the four
        // multiply chains run side by side; the part is the count and the four streams' hashes.
        // Objects that are only drawn (HUD pop-ups, effects) are no part of the game's state.
        Fnv1a streams[4];
        size_t hashed = 0;
        for (const auto& obj : engine::Engine::ActiveScene().objects()) {
            if (replay::PresentationOnly::On(*obj)) continue;
            Fnv1a& s = streams[hashed++ & 3u];
            s.U32(obj->activeSelf() ? 1u : 0u);
            s.V3(obj->transform().localPosition());
        }
        Fnv1a h;
        h.U64(hashed);
        for (const Fnv1a& s : streams) h.U64(s.value());
        put(Objects, h);
    }
    {
        Fnv1a h;
        h.U64(engine::Random::CurrentState());
        put(Random, h);
    }
    {
        Fnv1a h;
        engine::Settings::Store().ForEachValue([&h](std::string_view key, int value) {
            h.Text(key);
            h.I32(value);
        });
        put(Settings, h);
    }
    return hash;
}

uint64_t StateHash::Combined() const {
    Fnv1a h;
    for (uint64_t part : _parts) h.U64(part);
    return h.value();
}

}  // namespace replay
