// Shared set-up for the user interface suites: a clean engine, idle input, a 1080 x 1920 screen, and
// a component that writes down every pointer notification it receives.
#pragma once

#include <string>
#include <vector>

#include "platform/core/objects.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_objects.h"
#include "support/engine_fixture.h"

class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::EventSystem::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::EventSystem::Reset();
        engine::Input::Reset();
    }
    // Each injects one pointer event and runs the frame that delivers it.
    static void Down(engine::Vec2 p, int id = 0) {
        engine::PointerInput::Down(id, p);
        Frames(1);
    }
    static void Move(engine::Vec2 p, int id = 0) {
        engine::PointerInput::Move(id, p);
        Frames(1);
    }
    static void Up(engine::Vec2 p, int id = 0) {
        engine::PointerInput::Up(id, p);
        Frames(1);
    }
};

// Records notifications as "<object>:<kind>" lines into a shared list, and drag movements.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
  public:
    std::vector<std::string>* lines = nullptr;
    std::vector<engine::Vec2> dragDeltas;

    void OnPointerDown(const engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const engine::PointerEventData&) override { Note("begin"); }
    void OnDrag(const engine::PointerEventData& e) override {
        Note("drag");
        dragDeltas.push_back(e.delta);
    }
    void OnEndDrag(const engine::PointerEventData&) override { Note("end"); }

  private:
    void Note(const char* kind) { lines->push_back(name() + ":" + kind); }
};

// A full-size image under `parent` (covering its parent's rectangle), optionally with a recorder.
inline engine::Ref<engine::RectTransform> FullImage(const std::string& name, engine::Transform& parent,
                                                    std::vector<std::string>* lines = nullptr) {
    auto rt = engine::CreateUiObject(name, parent);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    rt->gameObject().AddComponent<engine::Image>();
    if (lines) rt->gameObject().AddComponent<Recorder>()->lines = lines;
    return rt;
}
