// Draws the user interface model with Dear ImGui draw lists: every enabled root canvas in sorting
// order, its elements in hierarchy order (images as filled rectangles, texts in the DejaVu font),
// buttons dimmed when pressed and greyed when not interactable, scroll views clipped to their
// viewport. ImGui only draws here; the widgets' behaviour is the UI model's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "render/im_draw_data_renderer.h"
#include "render/scene_renderer.h"

struct ImDrawList;
struct ImFont;
struct ImFontAtlas;

namespace engine {

class Canvas;
class GameObject;
class Transform;

class UiRenderer {
  public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Starts rasterising the font's glyphs (no GL needed) on a worker thread, so that it overlaps
    // the opening of the window and its context. `fontPath` empty: the DejaVu font of the system.
    void PrepareFont(const std::string& fontPath);
    // Needs a current GL context. Waits for the font PrepareFont started, or prepares it here.
    bool Init(bool gles, const std::string& fontPath, std::string& error);
    // `viewport` is the game's area of a window `windowWidth` x `windowHeight` pixels.
    // A frame is drawn in two halves: Prepare builds the frame's draw lists and returns their digest (the
    // same digest, the same picture); Draw draws the lists prepared.
    uint64_t Prepare(const Viewport& viewport, int windowWidth, int windowHeight, float deltaSeconds);
    void Draw();
    int lastElementCount() const { return _elements; }
    // GL draw commands of the last Draw.
    int lastDrawCalls() const { return _drawCalls; }

  private:
    void DrawHierarchy(Transform& t, ImDrawList* dl);
    void DrawObject(GameObject& obj, ImDrawList* dl);

    void BuildFont(const std::string& fontPath);

    bool _ready = false;
    std::unique_ptr<ImDrawDataRenderer> _lists;
    std::unique_ptr<ImFontAtlas> _atlas;
    std::thread _fontWorker;
    std::string _fontMissing;  // the font file that was not found, for the warning
    ImFont* _font = nullptr;
    Viewport _viewport;
    int _windowHeight = 0;
    int _elements = 0;
    int _drawCalls = 0, _preparedDrawCalls = 0;
    bool _prepared = false;
    std::vector<Canvas*> _canvases;
    std::vector<const GameObject*> _clipTargets;  // viewports of scroll views met on the way down
};

}  // namespace engine
