/*
 * Checks that a LogCapture in scope records each logged line with its level, in order, and can
 * search them.
 */
#include <gtest/gtest.h>

#include "platform/log/log.h"

using namespace engine;

TEST(Log, CaptureRecordsLinesInOrderWithTheirLevel) {
    LogCapture capture;
    Log::Info("PlatformIndex: 3");
    Log::Warning("careful");
    Log::Error("broken {braces} kept");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
    // Braces come through untouched, not read as format placeholders.
    EXPECT_EQ(capture.Lines()[2].text, "broken {braces} kept");
    EXPECT_EQ(capture.IndexOf("careful"), 1);
    EXPECT_EQ(capture.CountContaining("Index"), 1);
}
