// "+8" over the fish each time the run scores: a label that rises from the fish's place on the
// screen and fades. The labels are a fixed pool built with the HUD and reused oldest first, so a
// running frame only moves and recolours them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/math/vec.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

class ScorePopups : public engine::Component {
  public:
    // At most this many labels of the pool are used.
    static constexpr size_t kMostLabels = 8;

    // Scene wiring: the pool (each label anchored to a point of the screen, clear until used) and
    // the object the pop-ups rise from.
    std::vector<engine::Ref<engine::Text>> labels;
    engine::Ref<engine::GameObject> target;
    // Where over the target a pop-up starts (world units), how far it rises (canvas units) and how
    // long it shows.
    engine::Vec3 targetOffset{0.0f, 1.4f, 0.0f};
    float rise = 260.0f;
    float seconds = 0.9f;
    engine::Rgba colour{1.00f, 0.87f, 0.25f, 1.0f};

    // Shows "+amount" over the target.
    void Pop(int32_t amount);
    // Labels showing now.
    int32_t showing() const;

    void Start() override;
    void Update() override;

  private:
    struct Slot {
        float age = 0.0f;
        bool live = false;
    };
    // The rectangle of the last parent a label was placed in. The labels usually share one, and
    // moving a label changes no rectangle above it, so one look-up serves a whole pass.
    struct ParentSeen {
        const engine::RectTransform* parent = nullptr;
        engine::Rect rect{};
    };
    size_t Used() const { return std::min(labels.size(), kMostLabels); }
    void Place(engine::Text& label, const Slot& slot, ParentSeen& seen);

    // Fixed storage: the first showing, in a running frame, allocates nothing.
    std::array<Slot, kMostLabels> _slots{};
    size_t _next = 0;
};
