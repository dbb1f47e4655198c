// A root of user interface: its rectangle covers the screen, and it scales canvas units to pixels so
// that a layout made for the reference resolution (1080 x 1920 portrait) fits any screen.
//
// Scale: Expand by default, the smaller of screen/reference width and height ratios, so the whole
// reference area is always visible: on portrait phones it matches the width (taller phones get more
// room at the top and bottom), on a wide desktop window it matches the height. MatchWidth and
// MatchHeight are there for screens that want one axis exact.
//
// Under a root canvas, world space is screen space: the canvas object sits at the screen centre with
// the scale as its local scale, so every element's world position is in pixels, origin bottom-left.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace engine {

enum class CanvasScaleMode { Expand, MatchWidth, MatchHeight };

class Canvas : public Component {
  public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    // Canvases with a higher order draw above and receive the pointer first; ties go to the one
    // enabled last.
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in canvas units.
    Vec2 size() const;
    bool isRootCanvas() const;
    // Enable order, to break sortingOrder ties.
    int enableOrder() const { return _enableOrder; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

    // Fits every enabled root canvas to the screen, rebuilds their layouts and brings every rectangle
    // up to date: only where a rectangle or layout group changed since the last time, since nothing
    // else can move. Runs every frame before drawing; call it to read layout results at once.
    static void ForceUpdateCanvases();
    // The enabled canvases (engine use: drawing and pointer hit tests).
    static const std::vector<Canvas*>& enabledCanvases();

  private:
    void FitToScreen();

    int _enableOrder = 0;
};

}  // namespace engine
