/*
 * Turns the placed level into hurdles in one pass at Start. It first lists the active platform
 * pieces from the start, mid and end pools, then scans the active scene for oversized fish and
 * degrade gates, and finally hands each find to HurdleVolume::Cover with the piece nearest to it
 * along z. Nothing is updated after that pass.
 */
#include "scenes/race_hurdles.h"

#include <cmath>
#include <vector>

#include "fish/fish_setup.h"
#include "platform/core/objects.h"
#include "scenes/hurdle_volume.h"
#include "scenes/track_content.h"
#include "track/kx_platform_controller.h"

namespace scenes {

using namespace engine;

namespace {

constexpr Vec3 kGateVolume{2.6f, 2.4f, 0.6f};

// The laid-out platform piece nearest along the track.
Transform* PieceUnder(const std::vector<Transform*>& pieces, Vec3 at) {
    // Only z is compared, so sideways and vertical offsets do not count; on a tie the earlier
    // piece wins. An empty list gives null, which Start rules out before it dereferences the
    // result.
    Transform* best = nullptr;
    for (Transform* piece : pieces)
        if (!best || std::fabs(piece->position().z - at.z) < std::fabs(best->position().z - at.z))
            best = piece;
    return best;
}

}  // namespace

void RaceHurdles::Start() {
    std::vector<Transform*> pieces;
    for (int id : {KxPlatformController::kStartPlatform, KxPlatformController::kMidPlatform,
                   KxPlatformController::kEndPlatform})
        for (Transform* piece : platforms->PoolOf(id).Container()->transform().children())
            if (piece->gameObject().activeInHierarchy()) pieces.push_back(piece);
    if (pieces.empty()) return;

    // Gathered first: covering adds objects to the scene.
    std::vector<Ref<GameObject>> fish, gates;
    for (const auto& object : Engine::ActiveScene().objects()) {
        if (!object->IsAlive() || !object->activeInHierarchy()) continue;
        if (auto setup = object->GetComponent<FishSetup>()) {
            // Strictly larger: with rivalForm 2, kind 3 is a hurdle and kind 2 is not.
            if (static_cast<int>(setup->fishKind) > rivalForm) fish.push_back(object->SelfRef());
        } else if (object->CompareTag("ModDegrade") && object->transform().parent()) {
            // The tag sits on a child, so the parent is covered as the whole gate.
            gates.push_back(object->transform().parent()->gameObject().SelfRef());
        }
    }
    for (const auto& f : fish) {
        const int form = static_cast<int>(f->GetComponent<FishSetup>()->fishKind);
        const float radius = FishRadius(form);
        // A cube as wide as the fish; the last argument is half its height plus 0.05.
        HurdleVolume::Cover(f, *PieceUnder(pieces, f->transform().position()), Vec3::One() * (radius * 2.0f),
                            radius + 0.05f);
    }
    for (const auto& g : gates)
        HurdleVolume::Cover(g, *PieceUnder(pieces, g->transform().position()), kGateVolume,
                            kGateVolume.y * 0.5f);
}

}  // namespace scenes
