// Stacks the active children of its object from the top down, with padding and spacing between them.
// Children are anchored to the top-left corner; each keeps its own height (and its width unless
// childControlWidth stretches it across). With fitHeightToChildren the object's own height follows
// the stack, as a scroll view's content needs.
//
// Layouts are applied when the canvases update (once a frame, before drawing) or at once through
// LayoutRebuilder::ForceRebuildLayoutImmediate / Canvas::ForceUpdateCanvases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace engine {

class VerticalLayoutGroup : public Component {
  public:
    struct Padding {
        int32_t left = 0;
        int32_t right = 0;
        int32_t top = 0;
        int32_t bottom = 0;
        bool operator==(const Padding&) const = default;
    };

    Padding padding;
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool fitHeightToChildren = false;

    VerticalLayoutGroup();
    ~VerticalLayoutGroup() override;
    void OnDestroy() override;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = delete;
    VerticalLayoutGroup& operator=(const VerticalLayoutGroup&) = delete;

    // Places the children (and sizes this object) now.
    void ApplyLayout();

    // Engine use, for layout only when something changed: every layout group in existence, and
    // whether its settings or its being enabled differ from when a layout pass last took them in.
    static const std::vector<VerticalLayoutGroup*>& all();
    bool SettingsChanged() const;
    void RememberSettings();

  private:
    struct Settings {
        Padding padding;
        float spacing = 0.0f;
        bool childControlWidth = false;
        bool fitHeightToChildren = false;
        bool enabled = false;
        bool operator==(const Settings&) const = default;
    };
    Settings CurrentSettings() const;

    Settings _appliedWith{};
    bool _applied = false;
    size_t _registrySlot = 0;
};

}  // namespace engine
