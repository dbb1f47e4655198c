#include "ui/win_panel_ctl.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/objects.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_store.h"
#include "support/engine_fixture.h"
#include "wired_menu.h"

using namespace engine;
using menu_test::WiredMenu;

namespace {

// Level scenes 1 to 3, each with its menu and, inside the hidden win panel, the reward panel.
class WinPanelTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A private store: parallel suites never share progress.
        Settings::Open(":memory:");
        for (int b = 1; b <= 3; ++b)
            SceneManager::RegisterScene(b, "Level", [this] {
                ConstructionScope wiring;
                menu = WiredMenu{};
                menu.Build();
                auto panel = GameObject::Create("RewardPanel", &menu.win->transform());
                reward = panel->AddComponent<WinPanelCTL>();
                auto sliderObject = GameObject::Create("Multiplier", &panel->transform());
                reward->slider = sliderObject->AddComponent<Slider>();
                reward->sliderAnimator = sliderObject->AddComponent<Animator>();
                reward->earnedDiamondText = menu.NewText("Earned");
                reward->multiplierText = menu.NewText("Multiplier");
                reward->totalDiamondsText = menu.NewText("Total");
                reward->multipliedDiamondsText = menu.NewText("Multiplied");
                reward->noThanksButton = GameObject::Create("NoThanks", &panel->transform());
                reward->rewardButton = GameObject::Create("Reward", &panel->transform());
            });
    }

    // Opens level 1 with the run's score and shows the win panel; returns after the panel's first frame.
    void ShowPanel(int levelScore) {
        SceneManager::LoadSceneNow(1);
        Frames(1);
        menu.ui->levelScore = levelScore;
        menu.win->SetActive(true);
        Frames(1);
    }
    static int ActiveIndex() { return SceneManager::GetActiveScene().buildIndex(); }

    WiredMenu menu;
    Ref<WinPanelCTL> reward;
};

// Kills this process just before its n-th write to any SQLite file (the database, its journal or
// its shared index), through the replaceable system calls of SQLite's unix file layer.
namespace write_killer {

long remaining = 0;
sqlite3_syscall_ptr realWrite, realPwrite, realPwrite64;

void Tick() {
    if (remaining > 0 && --remaining == 0) kill(getpid(), SIGKILL);
}
ssize_t Write(int fd, const void* data, size_t size) {
    Tick();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(realWrite)(fd, data, size);
}
ssize_t Pwrite(int fd, const void* data, size_t size, off_t at) {
    Tick();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(realPwrite)(fd, data, size, at);
}
ssize_t Pwrite64(int fd, const void* data, size_t size, off64_t at) {
    Tick();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off64_t)>(realPwrite64)(fd, data, size, at);
}

void Arm(long n) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    realWrite = vfs->xGetSystemCall(vfs, "write");
    realPwrite = vfs->xGetSystemCall(vfs, "pwrite");
    realPwrite64 = vfs->xGetSystemCall(vfs, "pwrite64");
    if (realWrite) vfs->xSetSystemCall(vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(Write));
    if (realPwrite) vfs->xSetSystemCall(vfs, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(Pwrite));
    if (realPwrite64) vfs->xSetSystemCall(vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(Pwrite64));
    remaining = n;
}

}  // namespace write_killer

struct Progress {
    int balance, levelNo, level;
    bool operator==(const Progress&) const = default;
};

struct PayCase {
    int storedBalance;  // -1: nothing stored yet
    int levelScore;
    int total;
};

class PayTest : public WinPanelTest, public ::testing::WithParamInterface<PayCase> {};

}  // namespace

TEST_P(PayTest, ShowsTheRunsDiamondsAndStoresTheNewBalanceThreeSecondsLater) {
    const PayCase& c = GetParam();
    if (c.storedBalance >= 0) Settings::SetInt("totalDiamond", c.storedBalance);
    ShowPanel(c.levelScore);
    EXPECT_EQ(reward->earnedDiamondText->text, std::to_string(c.levelScore));
    EXPECT_EQ(reward->multiplierText->text, "1x");
    EXPECT_EQ(reward->multipliedDiamondsText->text, std::to_string(c.levelScore));
    EXPECT_EQ(reward->totalDiamondsText->text, std::to_string(c.total));

    Frames(149);
    EXPECT_EQ(Settings::GetInt("totalDiamond", -1), c.storedBalance);
    EXPECT_EQ(ActiveIndex(), 1);
    Frames(1);
    EXPECT_EQ(Settings::GetInt("totalDiamond", -1), c.total);
    EXPECT_EQ(Settings::GetInt("currentLvlNo", 0), 2);
    EXPECT_EQ(ActiveIndex(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, PayTest,
                         ::testing::Values(PayCase{-1, 0, 900},  // a run that ate nothing pays nothing
                                           PayCase{900, 40, 940}, PayCase{120, 7, 127},
                                           PayCase{2147483640, 40, 2147483647}));  // stops at the top

TEST_F(WinPanelTest, NoThanksStoresAtOnceAndALaterRewardOnlyNotesIt) {
    ShowPanel(40);
    Frames(50);
    reward->OnThanksForDiamonds();
    EXPECT_EQ(Settings::GetInt("totalDiamond", -1), 940);
    reward->OnCoinMultiplierRewarded();
    EXPECT_EQ(reward->sliderAnimator->speed(), 1.0f);
    EXPECT_TRUE(reward->rewardButton->activeSelf());
    // The first routine still moves on 3 s after the first frame.
    Frames(99);
    EXPECT_EQ(ActiveIndex(), 1);
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 2);
    EXPECT_EQ(Settings::GetInt("totalDiamond", -1), 940);
}

TEST_F(WinPanelTest, ARewardStopsTheSliderHidesItsButtonAndALaterNoThanksIsIgnored) {
    ShowPanel(40);
    reward->OnCoinMultiplierRewarded();
    EXPECT_EQ(reward->sliderAnimator->speed(), 0.0f);
    EXPECT_FALSE(reward->rewardButton->activeSelf());
    EXPECT_EQ(Settings::GetInt("totalDiamond", -1), 940);
    Settings::SetInt("totalDiamond", 5);  // a second store would show here
    reward->OnThanksForDiamonds();
    reward->OnCoinMultiplierRewarded();
    EXPECT_EQ(Settings::GetInt("totalDiamond", -1), 5);
}

TEST_F(WinPanelTest, ASecondPanelControllerRemovesItsWholeObject) {
    ShowPanel(0);
    auto extra = GameObject::Create("ExtraPanel");
    auto second = extra->AddComponent<WinPanelCTL>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_FALSE(extra);
    EXPECT_TRUE(WinPanelCTL::instance.Is(reward));
}

// A win's pay and the move to the next level are saved as one: the game killed at any disk write of
// the level change leaves either the old progress or the new, never a level paid twice or the two
// level counters apart.
TEST_F(WinPanelTest, KilledAtEveryWriteOfALevelChangeLeavesOldOrNewProgress) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "reef-kill-sweep-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/settings.db";
    const Progress before{900, 1, 1}, after{940, 2, 2};
    auto read = [&] {
        SettingsStore store(path);
        return Progress{store.GetInt("totalDiamond", -1), store.GetInt("currentLvlNo", -1),
                        store.GetInt("currentLvl", -1)};
    };

    int kills = 0;
    for (long n = 1; n < 200; ++n) {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
        {
            SettingsStore store(path);
            store.SetInt("totalDiamond", before.balance);
            store.SetInt("currentLvlNo", before.levelNo);
            store.SetInt("currentLvl", before.level);
        }
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            Settings::Open(path);
            ShowPanel(40);
            write_killer::Arm(n);
            Frames(160);  // the panel moves on after 3 s
            _exit(ActiveIndex() == 2 ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const Progress saved = read();
        if (WIFSIGNALED(status)) {
            ASSERT_EQ(WTERMSIG(status), SIGKILL);
            ++kills;
            EXPECT_TRUE(saved == before || saved == after)
                << "killed at write " << n << ": balance " << saved.balance << ", level number "
                << saved.levelNo << ", level " << saved.level;
            continue;
        }
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(saved, after);
        break;
    }
    EXPECT_GE(kills, 2);  // the sweep reached into the level change's writes
    fs::remove_all(folder);
}
