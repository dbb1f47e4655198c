// Draws the user interface model with Dear ImGui draw lists: every enabled root canvas in sorting
// order, its elements in hierarchy order (images as filled rectangles, texts in the DejaVu font),
// buttons dimmed when pressed and greyed when not interactable, scroll views clipped to their
// viewport. ImGui only draws here; the widgets' behaviour is the UI model's.
#pragma once

#include <string>
#include <vector>

#include "render/scene_renderer.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class Canvas;
class GameObject;
class Transform;

class UiRenderer {
  public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current GL context. `fontPath` empty: the DejaVu font of the system.
    bool Init(bool gles, const std::string& fontPath, std::string& error);
    // `viewport` is the game's area of a window `windowWidth` x `windowHeight` pixels.
    void Render(const Viewport& viewport, int windowWidth, int windowHeight, float deltaSeconds);
    int lastElementCount() const { return _elements; }
    // GL draw commands of the last Render.
    int lastDrawCalls() const { return _drawCalls; }

  private:
    void DrawHierarchy(Transform& t, ImDrawList* dl);
    void DrawObject(GameObject& obj, ImDrawList* dl);

    bool _ready = false;
    ImFont* _font = nullptr;
    Viewport _viewport;
    int _windowHeight = 0;
    int _elements = 0;
    int _drawCalls = 0;
    std::vector<Canvas*> _canvases;
    std::vector<const GameObject*> _clipTargets;  // viewports of scroll views met on the way down
};

}  // namespace engine
