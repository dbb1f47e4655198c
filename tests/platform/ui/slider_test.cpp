/*
 * Checks that a slider clamps and rounds its value, notifies listeners and follows the pointer.
 * Each test builds its own canvas and slider, sets the range through plain fields, then drives the
 * value by call or by injected pointer events. The pointer helpers run a frame, so results can be
 * read straight after.
 */
#include <gtest/gtest.h>

#include "platform/ui/slider.h"
#include "ui_test.h"

using namespace engine;

TEST_F(UiTest, SliderKeepsItsValueInsideTheRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // Whole-number ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},   {0, 1, false, 1.5f, 1},
        {-2, 5, true, 2.5f, 2},      {-2, 5, true, 3.5f, 4}, {-2, 5, true, 9.7f, 5},
        {1, 1, false, 0.5f, 1},      {3, 2, false, 0, 3},  // reversed range: no failure, the minimum
    };
    auto canvas = CreateCanvas();
    auto slider = CreateUiElement<Slider>("slider", canvas->transform());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "] set " << c.set);
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected);
    }
}

TEST_F(UiTest, SliderReportsOnlyRealChangesAndReadsClampedAfterARangeChange) {
    auto canvas = CreateCanvas();
    auto slider = CreateUiElement<Slider>("slider", canvas->transform());
    slider->maxValue = 10;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider->SetValue(4);
    slider->SetValue(4);
    slider->SetValue(12);
    slider->SetValueWithoutNotify(2);
    // The repeated 4 is silent, 12 is heard as the clamped 10, and 2 is set unheard.
    EXPECT_EQ(heard, (std::vector<float>{4, 10}));
    slider->maxValue = 1;
    EXPECT_EQ(slider->value(), 1);
}

TEST_F(UiTest, DraggingASliderSetsItsValueFromThePointer) {
    auto canvas = CreateCanvas();
    auto slider = CreateUiElement<Slider>("slider", canvas->transform());
    slider->gameObject().AddComponent<Image>();
    auto rt = slider->GetComponent<RectTransform>();
    rt->sizeDelta = {400, 40};  // spans x 340..740 at the screen centre
    slider->maxValue = 2;
    // (440 - 340) / 400 is 0.25 of the width, times the maximum 2.
    Down({440, 960});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    Move({1000, 960});  // past the end: held at the maximum
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    slider->interactable = false;
    // Still pressed; x 540 would give 1 if the slider responded.
    Move({540, 960});
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
}
