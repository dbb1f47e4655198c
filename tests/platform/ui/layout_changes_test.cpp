// Layout is redone only where something changed, so every kind of change must be noticed: a user
// interface laid out, then changed, must end up exactly where the same interface built with the change
// already made ends up on its first layout.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/canvas.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_test.h"

using namespace engine;

namespace {

// A canvas holding a padded panel, and in it a list that stacks three rows; the middle row stacks
// two lines of its own (a layout inside a layout), and the others have a label stretched over them.
struct Panel {
    Ref<Canvas> canvas = CreateCanvas();
    Ref<RectTransform> panel = CreateUiObject("panel", canvas->transform());
    Ref<RectTransform> list = CreateUiObject("list", panel->transform());
    Ref<VerticalLayoutGroup> group;
    Ref<VerticalLayoutGroup> innerGroup;
    std::vector<Ref<RectTransform>> rows;

    Panel() {
        panel->anchorMin = {0, 0};
        panel->anchorMax = {1, 1};
        panel->sizeDelta = {-40, -60};
        list->anchorMin = {0, 1};
        list->anchorMax = {1, 1};
        list->pivot = {0.5f, 1};
        list->sizeDelta = {0, 0};
        group = list->gameObject().AddComponent<VerticalLayoutGroup>();
        group->padding = {6, 10, 8, 4};
        group->spacing = 5;
        group->fitHeightToChildren = true;
        for (float h : {120.0f, 0.0f, 90.0f}) {
            auto row = CreateUiObject("row" + std::to_string(rows.size()), list->transform());
            row->sizeDelta = {70, h};
            rows.push_back(row);
        }
        innerGroup = rows[1]->gameObject().AddComponent<VerticalLayoutGroup>();
        innerGroup->spacing = 3;
        innerGroup->fitHeightToChildren = true;
        for (float h : {40.0f, 55.0f}) CreateUiObject("line", rows[1]->transform())->sizeDelta = {30, h};
        // Labels stretched over the outer rows (one under the middle row would be stacked as a line).
        FullImage("label", rows[0]->transform());
        FullImage("label", rows[2]->transform());
    }

    // Every rectangle shown, the whole hierarchy in order.
    std::vector<Rect> Rects() const {
        std::vector<Rect> out;
        std::function<void(Transform&)> walk = [&](Transform& t) {
            if (!t.gameObject().activeInHierarchy()) return;
            if (auto rt = t.gameObject().GetComponent<RectTransform>()) out.push_back(rt->ScreenRect());
            for (Transform* child : t.children()) walk(*child);
        };
        walk(canvas->transform());
        return out;
    }
};

// Frames in which the engine lays the canvases out, destroys what was destroyed and lets nested
// layouts settle.
void Settle() {
    for (int i = 0; i < 3; ++i) Engine::FrameSeconds(0.02f);
}

struct Change {
    const char* what;
    std::function<void(Panel&)> make;
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.what;
}

class LayoutChange : public UiTest, public ::testing::WithParamInterface<Change> {};

}  // namespace

TEST_P(LayoutChange, AChangedLayoutEndsWhereAFreshLayoutWithTheChangeDoes) {
    const Change& change = GetParam();
    Panel changed;
    Settle();
    const std::vector<Rect> before = changed.Rects();
    change.make(changed);
    Settle();
    const std::vector<Rect> after = changed.Rects();
    changed.canvas->gameObject().SetActive(false);

    Panel fresh;
    change.make(fresh);
    Settle();
    const std::vector<Rect> expected = fresh.Rects();

    ASSERT_EQ(after.size(), expected.size());
    EXPECT_FALSE(after == before) << "the change moves nothing, so it could not show a fault";
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_FLOAT_EQ(after[i].x, expected[i].x) << "rectangle " << i;
        EXPECT_FLOAT_EQ(after[i].y, expected[i].y) << "rectangle " << i;
        EXPECT_FLOAT_EQ(after[i].width, expected[i].width) << "rectangle " << i;
        EXPECT_FLOAT_EQ(after[i].height, expected[i].height) << "rectangle " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutChange,
    ::testing::Values(
        Change{"RowHeightWritten", [](Panel& p) { p.rows[0]->sizeDelta.y = 75; }},
        Change{
            "InnerLineHeightWritten",
            [](Panel& p) {
                p.rows[1]->transform().GetChild(1).gameObject().GetComponent<RectTransform>()->sizeDelta.y =
                    10;
            }},
        Change{"PanelAnchorsWritten",
               [](Panel& p) {
                   p.panel->anchorMin = {0.2f, 0.1f};
               }},
        Change{"ListPivotWritten",
               [](Panel& p) {
                   p.list->pivot = {0.5f, 0.0f};
               }},
        Change{"RowHidden", [](Panel& p) { p.rows[0]->gameObject().SetActive(false); }},
        Change{"RowResizedWhileHidden",
               [](Panel& p) {
                   p.rows[0]->gameObject().SetActive(false);
                   Settle();
                   p.rows[0]->sizeDelta.y = 75;
                   Settle();
                   p.rows[0]->gameObject().SetActive(true);
               }},
        Change{"RowDestroyed", [](Panel& p) { Destroy(p.rows[0]->gameObject()); }},
        Change{"RowMovedFirst", [](Panel& p) { p.rows[2]->transform().SetSiblingIndex(0); }},
        Change{"RowMovedIntoTheMiddleRow",
               [](Panel& p) { p.rows[2]->transform().SetParent(&p.rows[1]->transform(), false); }},
        Change{"RowAdded",
               [](Panel& p) {
                   CreateUiObject("extra", p.list->transform())->sizeDelta = {10, 33};
               }},
        Change{"SpacingChanged", [](Panel& p) { p.group->spacing = 12; }},
        Change{"InnerSpacingChanged", [](Panel& p) { p.innerGroup->spacing = 9; }},
        Change{"PanelMovedByItsTransform",
               [](Panel& p) {
                   p.panel->transform().SetLocalPosition({30, -50, 0});
               }},
        Change{"PanelMovedWhileARowHeightIsWritten",
               [](Panel& p) {
                   p.panel->transform().SetLocalPosition({30, -50, 0});
                   p.rows[2]->sizeDelta.y = 20;
               }},
        Change{"ListMovedToTheCanvasKeepingItsPlace",
               [](Panel& p) { p.list->transform().SetParent(&p.canvas->transform(), true); }},
        Change{"ScreenResized", [](Panel&) { Screen::SetSize(720, 1600); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.what); });

TEST_F(UiTest, AChangeMadeWhileItsCanvasIsOffIsLaidOutWhenTheCanvasComesBack) {
    Panel p;
    Settle();
    p.canvas->SetEnabled(false);
    p.rows[0]->sizeDelta.y = 200;
    Settle();
    p.canvas->SetEnabled(true);
    Settle();
    // 8 padding + 200 + 5 + the middle row (40 + 3 + 55) + 5 + 90 + 4 padding
    EXPECT_FLOAT_EQ(p.list->rect().height, 410);
}

TEST_F(UiTest, AnElementMovedWhereALayoutGroupPlacesItGoesBackToItsPlace) {
    Panel p;
    Settle();
    const Rect placed = p.rows[1]->ScreenRect();
    p.rows[1]->transform().SetLocalPosition({25, -40, 0});
    Settle();
    const Rect after = p.rows[1]->ScreenRect();
    EXPECT_FLOAT_EQ(after.x, placed.x);
    EXPECT_FLOAT_EQ(after.y, placed.y);
}
