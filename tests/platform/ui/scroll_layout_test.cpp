#include <gtest/gtest.h>

#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_test.h"

using namespace engine;

namespace {

// A 400 x 300 scroll view at the screen centre (x 340..740, y 810..1110) whose content stacks rows of
// the given heights, padded (left 5, right 15, top 10, bottom 20) with 4 between rows.
struct ScrollView {
    Ref<Canvas> canvas = CreateCanvas();
    Ref<RectTransform> view = CreateUiObject("view", canvas->transform());
    Ref<RectTransform> content = CreateUiObject("content", view->transform());
    Ref<ScrollRect> scroll;
    Ref<Scrollbar> bar;
    std::vector<Ref<RectTransform>> rows;

    explicit ScrollView(std::initializer_list<float> heights) {
        {
            // Wired as a scene builder wires it: the components wake once everything is assigned.
            ConstructionScope scope;
            Build(heights);
        }
        Canvas::ForceUpdateCanvases();
    }

    void Build(std::initializer_list<float> heights) {
        view->sizeDelta = {400, 300};
        view->gameObject().AddComponent<Image>();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 0};
        auto layout = content->gameObject().AddComponent<VerticalLayoutGroup>();
        layout->padding = {5, 15, 10, 20};
        layout->spacing = 4;
        layout->fitHeightToChildren = true;
        for (float h : heights) {
            auto row = CreateUiObject("row" + std::to_string(rows.size()), content->transform());
            row->sizeDelta = {50, h};
            row->gameObject().AddComponent<Image>();
            rows.push_back(row);
        }
        bar = CreateUiElement<Scrollbar>("bar", canvas->transform());
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->verticalScrollbar = bar;
    }
};

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

TEST_F(UiTest, VerticalLayoutStacksActiveChildrenFromTheTop) {
    ScrollView s{100, 50, 100};
    s.rows[1]->gameObject().SetActive(false);
    Canvas::ForceUpdateCanvases();
    // 10 + 100 + 4 + 100 + 20
    EXPECT_FLOAT_EQ(s.content->rect().height, 234);
    ExpectRect(s.rows[0]->ScreenRect(), {345, 1000, 380, 100});
    ExpectRect(s.rows[2]->ScreenRect(), {345, 896, 380, 100});

    // Moved to the front and re-shown: placed at once by a forced rebuild.
    s.rows[1]->gameObject().SetActive(true);
    s.rows[1]->transform().SetSiblingIndex(0);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*s.content);
    ExpectRect(s.rows[1]->ScreenRect(), {345, 1050, 380, 50});
    ExpectRect(s.rows[0]->ScreenRect(), {345, 946, 380, 100});
    EXPECT_FLOAT_EQ(s.content->rect().height, 288);
}

TEST_F(UiTest, ScrollbarAndDragsMoveTheContentWithinItsRange) {
    ScrollView s{100, 50, 100, 100, 100};                        // content 496 tall, 196 more than the view
    EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 1);  // top at the top

    s.bar->SetValue(0.5f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
    EXPECT_NEAR(s.rows[0]->ScreenRect().yMax(), 1100 + 98, 1e-3f);
    // The last row now reaches below the view (732..832): only its visible part catches the pointer.
    s.view->gameObject().AddComponent<RectMask2D>();
    EXPECT_EQ(EventSystem::RaycastTopmost({540, 815}), &s.rows[4]->gameObject());
    EXPECT_EQ(EventSystem::RaycastTopmost({540, 790}), nullptr);

    // Dragging up past the end stops with the content's bottom at the view's bottom.
    Down({540, 960});
    Move({540, 1300});
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0, 1e-5f);
    EXPECT_NEAR(s.bar->value(), 0, 1e-5f);
    Move({540, 1250});
    Up({540, 1250});
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 50.0f / 196.0f, 1e-5f);

    // The content moved by other means (a tween): the scrollbar follows within the frame.
    Vec3 p = s.content->transform().localPosition();
    s.content->transform().SetLocalPosition({p.x, p.y - (196 - 50), p.z});
    Frames(1);
    EXPECT_NEAR(s.bar->value(), 1, 1e-5f);
    EXPECT_NEAR(s.bar->size(), 300.0f / 496.0f, 1e-5f);
}

TEST_F(UiTest, AValueSetOnTheScrollbarStaysAsSetUntilTheLateUpdate) {
    // A content shorter than the view (as one whose rows are not laid out yet) cannot scroll: the bar
    // still reads what it was given, and catches up with the content in the late update.
    ScrollView s{50};
    s.bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(s.bar->value(), 0.3f);
    Frames(1);
    EXPECT_FLOAT_EQ(s.bar->value(), s.scroll->verticalNormalizedPosition());
}
