#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/log/log.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_store.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "reef-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "settings.db").string();
    }
    void TearDown() override {
        Settings::Close();
        fs::remove_all(dir);
    }

    static std::string ReadFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
    std::string path;
};

TEST_F(SettingsStoreTest, ValuesPersistAcrossReopening) {
    const std::string oddKey = "fish'); DROP TABLE settings; --";
    {
        SettingsStore store(path);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("currentLvl", 1), 1);
        store.SetInt("currentLvl", 2);
        store.SetInt("currentLvl", 5);  // overwrite, not a second row
        store.SetInt("totalDiamond", -7);
        store.SetInt(oddKey, 1);
        store.SetInt("volume", 0);
        store.DeleteKey("volume");
    }
    {
        SettingsStore store(path);
        EXPECT_EQ(store.GetInt("currentLvl", 1), 5);
        EXPECT_EQ(store.GetInt("totalDiamond", 900), -7);
        EXPECT_EQ(store.GetInt(oddKey), 1);
        EXPECT_FALSE(store.HasKey("volume"));
        EXPECT_EQ(store.GetInt("volume", 1), 1);
        store.DeleteAll();
    }
    SettingsStore store(path);
    EXPECT_FALSE(store.HasKey("currentLvl"));
    EXPECT_EQ(store.GetInt("totalDiamond", 900), 900);
}

TEST_F(SettingsStoreTest, WriteThatReturnedSurvivesSigkill) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Settings::Open(path);
        Settings::SetInt("CurrentPosition", 9960);
        kill(getpid(), SIGKILL);  // no destructors, no close, no checkpoint
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    Settings::Open(path);
    EXPECT_EQ(Settings::GetInt("CurrentPosition", 9970), 9960);
}

TEST_F(SettingsStoreTest, FileThatIsNotADatabaseIsKeptAsideAndDefaultsUsed) {
    const std::string contents[] = {
        "hello", std::string(4096, '\xAB'),
        std::string("SQLite format 3\0", 16) + std::string(4080, '\x01'),  // right magic, nonsense header
    };
    for (const std::string& garbage : contents) {
        SCOPED_TRACE(garbage.substr(0, 16));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(path, std::ios::binary) << garbage;

        LogCapture capture;
        {
            SettingsStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(store.GetInt("currentLvl", 1), 1);
            store.SetInt("currentLvl", 3);
        }
        std::optional<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("settings.db.corrupt-")) aside = entry.path();
        ASSERT_TRUE(aside.has_value());
        EXPECT_EQ(ReadFile(*aside), garbage);

        ASSERT_EQ(capture.Lines().size(), 1u);
        const LogLine& line = capture.Lines()[0];
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find(path + " "), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(aside->string()), std::string::npos) << line.text;

        SettingsStore reopened(path);  // the fresh file took the new value
        EXPECT_EQ(reopened.GetInt("currentLvl", 1), 3);
        EXPECT_EQ(capture.Lines().size(), 1u);
    }
}

TEST_F(SettingsStoreTest, UnwritableLocationFallsBackToMemoryWithOneError) {
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    const std::string unwritable = (dir / "blocker" / "reefrun" / "settings.db").string();

    LogCapture capture;
    SettingsStore store(unwritable);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("totalDiamond", 950);
    EXPECT_EQ(store.GetInt("totalDiamond", 900), 950);

    ASSERT_EQ(capture.Lines().size(), 1u);
    const LogLine& line = capture.Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find(unwritable), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("progress will not be kept"), std::string::npos) << line.text;
    EXPECT_TRUE(fs::is_regular_file(dir / "blocker"));
}

TEST(SettingsDefaultPath, EnvironmentPicksTheLocation) {
    struct Case {
        const char* override;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/tmp/mine.db", "/data", "/home/p", "/tmp/mine.db"},
        {nullptr, "/data", "/home/p", "/data/reefrun/settings.db"},
        {nullptr, "relative/data", "/home/p", "/home/p/.local/share/reefrun/settings.db"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/reefrun/settings.db"},
    };
    const char* names[] = {"REEFRUN_SETTINGS", "XDG_DATA_HOME", "HOME"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;

    for (const Case& c : cases) {
        const char* values[] = {c.override, c.xdg, c.home};
        for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        EXPECT_EQ(SettingsStore::DefaultPath(), c.expected);
    }
    for (int i = 0; i < 3; ++i) saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

}  // namespace
