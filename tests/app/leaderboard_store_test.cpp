// The two leaderboard stores keep the same things the same way: the identity (and one that cannot
// be read, set aside), and the runs won but not answered for, in name order, until removed. The
// browser's store is driven through a map standing in for localStorage.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/browser_leaderboard_store.h"
#include "app/file_leaderboard_store.h"
#include "app/leaderboard_identity.h"

namespace {

namespace fs = std::filesystem;
using app::LeaderboardIdentity;
using app::LeaderboardStore;

struct MapStorage {
    std::map<std::string, std::string> items;
    bool refuse = false;

    app::BrowserLeaderboardStore::TextStorage Access() {
        return {[this](const std::string& name) -> std::optional<std::string> {
                    auto found = items.find(name);
                    if (found == items.end()) return std::nullopt;
                    return found->second;
                },
                [this](const std::string& name, const std::string& text) {
                    if (refuse) return false;
                    items[name] = text;
                    return true;
                }};
    }
};

enum class Kind { Files, Browser };

class LeaderboardStoreTest : public ::testing::TestWithParam<Kind> {
  protected:
    void SetUp() override {
        _folder = fs::temp_directory_path() / ("reefrun-store-" + std::to_string(getpid()));
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    std::unique_ptr<LeaderboardStore> Open() {
        if (GetParam() == Kind::Browser)
            return std::make_unique<app::BrowserLeaderboardStore>(_storage.Access(), "reefrun",
                                                                  (_folder / "level.part").string());
        std::string error;
        auto store = app::FileLeaderboardStore::Open(_folder.string(), error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    fs::path _folder;
    MapStorage _storage;
};

TEST_P(LeaderboardStoreTest, AnIdentityIsMadeOnceAndKeptWithItsName) {
    LeaderboardIdentity first, again;
    std::string error;
    ASSERT_TRUE(LeaderboardIdentity::LoadOrCreate(*Open(), first, error)) << error;
    EXPECT_TRUE(replay::IsPlayerId(first.id));
    EXPECT_TRUE(replay::IsPlayerSecret(first.secret));
    first.name = "Reef Ace";
    ASSERT_TRUE(first.Save(*Open(), error)) << error;
    ASSERT_TRUE(LeaderboardIdentity::LoadOrCreate(*Open(), again, error)) << error;
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(again.secret, first.secret);
    EXPECT_EQ(again.DisplayName(), "Reef Ace");
    if (GetParam() == Kind::Files) {
        struct stat info {};
        ASSERT_EQ(stat((_folder / "leaderboard-player").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

TEST_P(LeaderboardStoreTest, AnIdentityThatCannotBeReadIsSetAsideAndANewOneMade) {
    std::unique_ptr<LeaderboardStore> store = Open();
    std::string error;
    ASSERT_TRUE(store->WriteIdentity("id not-hex\nsecret 12\n", error)) << error;
    LeaderboardIdentity made;
    ASSERT_TRUE(LeaderboardIdentity::LoadOrCreate(*store, made, error)) << error;
    EXPECT_TRUE(replay::IsPlayerId(made.id));
    // The old text is kept aside, not lost.
    const std::string aside = GetParam() == Kind::Files
                                  ? (fs::exists(_folder / "leaderboard-player.damaged") ? "kept" : "")
                                  : _storage.items["reefrun.leaderboard-player.damaged"];
    EXPECT_FALSE(aside.empty());
}

TEST_P(LeaderboardStoreTest, RunsAreKeptInNameOrderUntilRemoved) {
    std::unique_ptr<LeaderboardStore> store = Open();
    std::string error;
    ASSERT_TRUE(store->KeepRun("level2-200.replay", "run two", error)) << error;
    ASSERT_TRUE(store->KeepRun("level1-100.replay", "run one", error)) << error;
    // A later store (the next start) finds them.
    store = Open();
    EXPECT_EQ(store->PendingRuns(), (std::vector<std::string>{"level1-100.replay", "level2-200.replay"}));
    EXPECT_EQ(store->ReadRun("level2-200.replay"), "run two");
    store->RemoveRun("level1-100.replay");
    store->RemoveRun("level9-900.replay");  // gone already: nothing happens
    EXPECT_EQ(Open()->PendingRuns(), std::vector<std::string>{"level2-200.replay"});
    EXPECT_EQ(store->ReadRun("level1-100.replay"), "");
}

INSTANTIATE_TEST_SUITE_P(Stores, LeaderboardStoreTest, ::testing::Values(Kind::Files, Kind::Browser),
                         [](const auto& info) { return info.param == Kind::Files ? "Files" : "Browser"; });

// The browser's own edges: a runs item that holds no runs is set aside and the store starts with
// none; storage that refuses writes gives a reason instead of a kept run.
TEST(BrowserLeaderboardStore, DamagedRunsAreSetAsideAndARefusedWriteIsReported) {
    MapStorage storage;
    storage.items["reefrun.leaderboard-runs"] = R"({"level1-1.replay": 7})";
    app::BrowserLeaderboardStore store(storage.Access(), "reefrun", "/tmp/level.part");
    EXPECT_TRUE(store.PendingRuns().empty());
    EXPECT_EQ(storage.items["reefrun.leaderboard-runs.damaged"], R"({"level1-1.replay": 7})");
    storage.refuse = true;
    std::string error;
    EXPECT_FALSE(store.KeepRun("level1-2.replay", "run", error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    LeaderboardIdentity identity;
    EXPECT_FALSE(LeaderboardIdentity::LoadOrCreate(store, identity, error));
}

}  // namespace
