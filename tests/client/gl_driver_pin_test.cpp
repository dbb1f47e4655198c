// The GL driver a window loaded stays in the process after the window and SDL are gone, so that the
// leak checker of a sanitizer build can still tell the driver's leftovers from ours.
#include <gtest/gtest.h>
#include <link.h>

#include <filesystem>
#include <string_view>

#include "client/window_client.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_objects.h"
#include "support/offscreen_fixture.h"

using namespace engine;

namespace {

bool DriverLoaded() {
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && std::string_view(info->dlpi_name).ends_with("_dri.so"))
                *static_cast<bool*>(out) = true;
            return 0;
        },
        &found);
    return found;
}

class GlDriverPinTest : public OffscreenTest {
  protected:
    GlDriverPinTest() : OffscreenTest("reef_driver_pin") {}
};

}  // namespace

TEST_F(GlDriverPinTest, TheDriverStaysLoadedAfterTheWindowCloses) {
    CreateCanvas();
    WindowOptions o;
    o.screenshotPath = (dir / "shot.png").string();
    o.frames = 1;
    ASSERT_EQ(WindowClient::Run(o), 0);
    EXPECT_TRUE(DriverLoaded());
}
