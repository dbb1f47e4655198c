/*
 * Checks the store that keeps all settings as one JSON object in a single localStorage item, with
 * a map standing in for the browser. Each test hands the store callbacks into a FakeLocalStorage,
 * prepares or refuses the item's text, and then compares what the store answers with the map and
 * the captured log. A second store opened on the same map shows what was really saved, as opposed
 * to held in memory. Tests that go through Settings install their store with Settings::Use and
 * close it before the map goes away.
 */
#include "platform/settings/browser_settings_store.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/log/log.h"
#include "platform/settings/settings.h"

using namespace engine;

namespace {

// The game's item: pages that kept progress under this name find it again.
const std::string kItem = BrowserSettingsStore::ItemName("reefrun");

// The browser's localStorage as a map; `refuse` makes writes fail as a full or disabled storage does.
struct FakeLocalStorage {
    // Holds the settings item and also the copies of damaged text that the store puts aside under
    // other names.
    std::map<std::string, std::string> items;
    bool refuse = false;
    // Counts accepted writes only; a refused one returns before it gets here.
    int writes = 0;

    // Both callbacks capture this object's address, so it must stay in place and outlive every
    // store that was given them.
    BrowserSettingsStore::TextStorage Access() {
        return {[this](const std::string& name) -> std::optional<std::string> {
                    auto found = items.find(name);
                    // Absent must stay distinct from empty: an empty item counts as damaged and is
                    // put aside, a missing one is not.
                    if (found == items.end()) return std::nullopt;
                    return found->second;
                },
                [this](const std::string& name, const std::string& text) {
                    if (refuse) return false;
                    ++writes;
                    items[name] = text;
                    return true;
                }};
    }
    // Spells the item name out instead of using kItem, so a change in what ItemName builds shows
    // up as a failure.
    std::string Item() const { return items.count("reefrun.settings") ? items.at("reefrun.settings") : ""; }
};

TEST(BrowserSettingsStore, ValuesSurviveReopeningAndKeysStayAsOnTheDesktop) {
    FakeLocalStorage storage;
    // Pasted into the JSON unescaped, this key would close its own string and add a second member
    // "x".
    const std::string oddKey = "fish\"}, \"x\": 1 \\ ü";
    {
        BrowserSettingsStore store(storage.Access(), kItem);
        EXPECT_EQ(store.GetInt("currentLvl", 1), 1);
        store.SetInt("currentLvl", 4);
        store.SetInt("currentLvl", 5);
        store.SetInt("totalDiamond", -7);
        store.SetInt(oddKey, 2147483647);
        store.SetInt("volume", 0);
        store.DeleteKey("volume");
    }
    BrowserSettingsStore store(storage.Access(), kItem);
    EXPECT_EQ(store.GetInt("currentLvl", 1), 5);
    EXPECT_EQ(store.GetInt("totalDiamond", 900), -7);
    EXPECT_EQ(store.GetInt(oddKey), 2147483647);
    EXPECT_FALSE(store.HasKey("volume"));
    // The default differs from the deleted 0, so a leftover value would be noticed.
    EXPECT_EQ(store.GetInt("volume", 1), 1);
    store.DeleteAll();
    EXPECT_EQ(BrowserSettingsStore(storage.Access(), kItem).GetInt("currentLvl", 1), 1);
}

TEST(BrowserSettingsStore, DamagedItemIsKeptAsideAndDefaultsUsed) {
    // No text at all, a cut-off object, three JSON values that are not objects, and bytes that are
    // not UTF-8.
    for (const std::string garbage : {"", "{\"currentLvl\": 3", "[1, 2]", "null", "\"text\"", "\xff\xfe{}"}) {
        SCOPED_TRACE(garbage);
        FakeLocalStorage storage;
        storage.items["reefrun.settings"] = garbage;
        LogCapture capture;
        BrowserSettingsStore store(storage.Access(), kItem);
        EXPECT_EQ(store.GetInt("currentLvl", 1), 1);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);

        std::string aside;
        // The end of the name is the store's choice, so the copy is found by its prefix.
        for (const auto& [name, text] : storage.items)
            if (name.starts_with("reefrun.settings.corrupt-")) aside = name;
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(storage.items[aside], garbage);
        EXPECT_NE(capture.Lines()[0].text.find(aside), std::string::npos) << capture.Lines()[0].text;

        // Saving goes on under the usual name after the damaged text was moved away.
        store.SetInt("currentLvl", 3);
        EXPECT_EQ(BrowserSettingsStore(storage.Access(), kItem).GetInt("currentLvl", 1), 3);
    }
}

TEST(BrowserSettingsStore, ForeignValuesReadAsAbsentOrClampedAndAreNotLost) {
    // Anything but a whole number reads as absent; whole numbers outside int go to the nearer end.
    // The minimum is written as a subtraction because 2147483648 alone does not fit an int.
    struct Case {
        const char* stored;
        int expected;  // read with a default of -1
    } cases[] = {
        {"\"12\"", -1},
        {"1.5", -1},
        {"true", -1},
        {"null", -1},
        {"{}", -1},
        {"[3]", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 2147483647},
        {"-9223372036854775808", -2147483647 - 1},
        {"18446744073709551615", 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        FakeLocalStorage storage;
        storage.items["reefrun.settings"] = std::string("{\"fish3\": ") + c.stored + ", \"currentLvl\": 2}";
        LogCapture capture;
        BrowserSettingsStore store(storage.Access(), kItem);
        EXPECT_EQ(store.GetInt("fish3", -1), c.expected);
        EXPECT_EQ(store.HasKey("fish3"), c.expected != -1);
        EXPECT_EQ(store.GetInt("currentLvl"), 2);
        // Stored "2147483647" equals its expected text and logs nothing; "2147483648" is clamped
        // to 2147483647, so the texts differ and one warning is due. The three reads above must
        // not add more.
        const bool exact = std::string(c.stored) == std::to_string(c.expected);
        ASSERT_EQ(capture.Lines().size(), exact ? 0u : 1u);
        if (!exact) {
            EXPECT_NE(capture.Lines()[0].text.find("\"fish3\""), std::string::npos);
        }

        store.SetInt("currentLvl", 3);  // another key's write keeps the foreign value as it was
        EXPECT_NE(storage.Item().find("\"fish3\""), std::string::npos) << storage.Item();
        store.SetInt("fish3", 1);
        EXPECT_EQ(BrowserSettingsStore(storage.Access(), kItem).GetInt("fish3", -1), 1);
    }
}

// A value nested deeper than any the game writes (a tampered or damaged item) is set aside once,
// with the stored text kept; the other values load, and later saves no longer carry it.
TEST(BrowserSettingsStore, AValueNestedTooDeepIsSetAsideAndTheRestLoads) {
    FakeLocalStorage storage;
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // The deep value sits between two good ones, so loading has to get past it to find
    // totalDiamond.
    const std::string stored = "{\"currentLvl\": 4, \"x\": " + deep + ", \"totalDiamond\": 900}";
    storage.items["reefrun.settings"] = stored;
    LogCapture capture;
    {
        BrowserSettingsStore store(storage.Access(), kItem);
        EXPECT_EQ(store.GetInt("currentLvl"), 4);
        EXPECT_EQ(store.GetInt("totalDiamond"), 900);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].text.find("\"x\""), std::string::npos) << capture.Lines()[0].text;
        EXPECT_NE(capture.Lines()[0].text.find("nested deeper than 64"), std::string::npos);
        store.SetInt("currentLvl", 5);
    }
    std::string aside;
    for (const auto& [name, text] : storage.items)
        if (name.starts_with("reefrun.settings.corrupt-")) aside = name;
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(storage.items[aside], stored);
    EXPECT_EQ(storage.Item(), "{\"currentLvl\":5,\"totalDiamond\":900}");
    // Starts a fresh count: the saved item no longer holds "x", so opening it again must not warn.
    capture.Clear();
    EXPECT_EQ(BrowserSettingsStore(storage.Access(), kItem).GetInt("currentLvl"), 5);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(BrowserSettingsStore, RefusedWritesWaitAndAreRetriedEveryFrame) {
    FakeLocalStorage storage;
    Settings::Use(std::make_unique<BrowserSettingsStore>(storage.Access(), kItem));
    storage.refuse = true;
    LogCapture capture;
    Settings::SetInt("totalDiamond", 1200);
    Settings::SetInt("currentLvl", 2);
    EXPECT_EQ(Settings::GetInt("totalDiamond"), 1200);
    EXPECT_TRUE(Settings::Store().HasPendingWrites());
    // Two refused writes share one log line.
    EXPECT_EQ(capture.CountContaining("refused"), 1);

    storage.refuse = false;
    EXPECT_TRUE(Settings::Store().RetryPendingWrites());
    EXPECT_FALSE(Settings::Store().HasPendingWrites());
    BrowserSettingsStore reopened(storage.Access(), kItem);
    EXPECT_EQ(reopened.GetInt("totalDiamond"), 1200);
    EXPECT_EQ(reopened.GetInt("currentLvl"), 2);
    // The shared store calls into the local storage, so it has to be closed before this test
    // returns.
    Settings::Close();
}

TEST(BrowserSettingsStore, AGroupReachesStorageInOneWrite) {
    FakeLocalStorage storage;
    Settings::Use(std::make_unique<BrowserSettingsStore>(storage.Access(), kItem));
    {
        Settings::Group outer;
        Settings::SetInt("totalDiamond", 1500);
        {
            Settings::Group inner;
            Settings::SetInt("currentLvl", 3);
        }
        // The end of the inner group must not write; only the outermost one does.
        EXPECT_EQ(storage.writes, 0);
        EXPECT_EQ(Settings::GetInt("currentLvl"), 3);
        Settings::SetInt("currentLvlNo", 3);
    }
    EXPECT_EQ(storage.writes, 1);
    BrowserSettingsStore reopened(storage.Access(), kItem);
    EXPECT_EQ(reopened.GetInt("totalDiamond"), 1500);
    EXPECT_EQ(reopened.GetInt("currentLvlNo"), 3);
    Settings::Close();
}

}  // namespace
