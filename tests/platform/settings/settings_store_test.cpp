/*
 * Checks the settings store that keeps whole numbers in a SQLite file, mostly inside a temporary
 * folder made for each test. A test opens a store in a scope or as a temporary, so that closing it
 * is part of the scenario, and then compares the store's answers, the captured log and what a
 * newly opened store finds in the file. Raw connections play another program that locks or edits
 * the file, and helpers overwrite its bytes. Damage should end with the old file kept aside and a
 * fresh one in use, while a lock should only delay the writes.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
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
        // mkdtemp fills in the X's in place, so the pattern has to be a writable string;
        // afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "reef-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "settings.db").string();
    }
    void TearDown() override {
        // Comes before the folder is removed, since a test may have left the shared store open on
        // a file in it.
        Settings::Close();
        fs::remove_all(dir);
    }

    // A second connection to the file, as another program would have it.
    struct Raw {
        // sqlite3_open can hand back a handle even when it fails, so the destructor closes it in
        // either case.
        explicit Raw(const std::string& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK); }
        // Closing also rolls back an open transaction and drops its locks; tests rely on this to
        // end a lock.
        ~Raw() { sqlite3_close(db); }
        // Returns SQLite's result code for the caller to check; the error text is not collected.
        int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
        sqlite3* db = nullptr;
    };

    // Overwrites every page after the first (the schema) with garbage: header and schema stay good.
    void DamageDataPages() {
        std::string bytes = ReadFile(path);
        // The damage starts at byte 4096, so the file needs more than the first page for the test
        // to mean anything.
        ASSERT_GT(bytes.size(), 4096u * 2);
        // The pattern is fixed but varied: at 4096 the low byte of i * 7 is 0, giving 0xA5; at
        // 4097 it is 7, giving 0xA2.
        for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
        // Rewrites the same file instead of replacing it, so connections that are already open
        // meet the damage too.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // A file with enough keys to fill several pages, closed (so its journal is folded back in).
    void WriteManyKeys() {
        SettingsStore store(path);
        // One group saves all 401 values together instead of one at a time.
        store.BeginGroup();
        for (int i = 0; i < 400; ++i) store.SetInt("fish" + std::to_string(i), i);
        store.SetInt("currentLvl", 4);
        store.EndGroup();
    }

    // Lists only the main files that were moved aside. Their -wal and -shm companions are left
    // out, so the size tells how often a move happened.
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (std::string name = entry.path().filename().string();
                name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                found.push_back(entry.path());
        return found;
    }

    // Reads raw bytes for exact comparison; a file that cannot be opened gives an empty string.
    static std::string ReadFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
    std::string path;
};

TEST_F(SettingsStoreTest, ValuesPersistAcrossReopening) {
    // Pasted into a statement as text, this key would end the quoted string and drop the table.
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
    // Forks before any store is open, as a SQLite connection must not be carried into a child
    // process.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Settings::Open(path);
        Settings::SetInt("CurrentPosition", 9960);
        kill(getpid(), SIGKILL);  // no destructors, no close, no checkpoint
        // Reached only if the signal did not end the child; the parent then sees a normal exit and
        // fails the WIFSIGNALED check.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    Settings::Open(path);
    // The default differs from the written 9960, so a lost write would read as 9970.
    EXPECT_EQ(Settings::GetInt("CurrentPosition", 9970), 9960);
}

TEST_F(SettingsStoreTest, FileThatIsNotADatabaseIsKeptAsideAndDefaultsUsed) {
    // The third text gives its length of 16 so that the closing zero byte of the magic is
    // included; with 4080 more bytes it makes 4096.
    const std::string contents[] = {
        "hello", std::string(4096, '\xAB'),
        std::string("SQLite format 3\0", 16) + std::string(4080, '\x01'),  // right magic, nonsense header
    };
    for (const std::string& garbage : contents) {
        SCOPED_TRACE(garbage.substr(0, 16));
        // Empties the folder, so the file put aside in the previous round cannot be taken for this
        // one's.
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
        // The space matters: the aside name begins with the same path, so without it the aside
        // name alone would satisfy this check.
        EXPECT_NE(line.text.find(path + " "), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(aside->string()), std::string::npos) << line.text;

        SettingsStore reopened(path);  // the fresh file took the new value
        EXPECT_EQ(reopened.GetInt("currentLvl", 1), 3);
        // Opening the fresh file again adds no second warning.
        EXPECT_EQ(capture.Lines().size(), 1u);
    }
}

TEST_F(SettingsStoreTest, UnwritableLocationFallsBackToMemoryWithOneError) {
    // A regular file in the middle of the path stops folder creation even for root, whom
    // permission bits would not stop.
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
    // The store must not remove what stands in its way.
    EXPECT_TRUE(fs::is_regular_file(dir / "blocker"));
}

TEST_F(SettingsStoreTest, DamagedDataPageFoundAtOpenIsKeptAsideWithOneWarning) {
    WriteManyKeys();
    DamageDataPages();
    // Taken before the store opens the file, to compare with the copy it keeps aside.
    const std::string damaged = ReadFile(path);

    LogCapture capture;
    {
        SettingsStore store(path);
        EXPECT_TRUE(store.IsPersistent());
        // The file held 4, but its data pages are unreadable, so the default comes back.
        EXPECT_EQ(store.GetInt("currentLvl", 1), 1);
        // Repeated reads after the damage must stay silent; the single warning is checked below.
        for (int frame = 0; frame < 100; ++frame) store.GetInt("currentLvlNo", 0);
        store.SetInt("currentLvl", 2);
    }
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_EQ(ReadFile(Aside()[0]), damaged);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(capture.Lines()[0].text.find(Aside()[0].string()), std::string::npos);
    EXPECT_EQ(SettingsStore(path).GetInt("currentLvl", 1), 2);
}

TEST_F(SettingsStoreTest, DamageFoundByALaterWriteMovesTheFileAsideAndKeepsTheSessionsValues) {
    WriteManyKeys();
    LogCapture capture;
    SettingsStore store(path);
    store.SetInt("totalDiamond", 950);
    {
        // The file is damaged behind the store's back; another program's commit makes it look again.
        Raw other(path);
        // Moves everything from the write-ahead log into the main file and empties the log, so no
        // intact copy is left beside the damaged pages.
        ASSERT_EQ(other.Exec("PRAGMA wal_checkpoint(TRUNCATE)"), SQLITE_OK);
        DamageDataPages();
        ASSERT_EQ(other.Exec("CREATE TABLE poke (x)"), SQLITE_OK);
    }
    // Whichever of these writes meets the damage, the rest must land in the fresh file, with one
    // move and one warning in total.
    for (int frame = 0; frame < 50; ++frame) store.SetInt("currentLvlNo", frame);

    ASSERT_EQ(Aside().size(), 1u);
    ASSERT_EQ(capture.Lines().size(), 1u) << capture.Lines().back().text;
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
    EXPECT_FALSE(store.HasPendingWrites());
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("totalDiamond"), 950);
    EXPECT_EQ(reopened.GetInt("currentLvlNo"), 49);
    // This session never wrote fish399, so the fresh file must receive all values the store had
    // loaded, not just the changed ones.
    EXPECT_EQ(reopened.GetInt("fish399"), 399);
}

TEST_F(SettingsStoreTest, WritesOfAGroupReachTheFileTogetherWhenItEnds) {
    SettingsStore store(path);
    store.SetInt("totalDiamond", 900);
    store.BeginGroup();
    store.SetInt("totalDiamond", 940);
    store.BeginGroup();  // a nested group ends with the outer one
    store.SetInt("currentLvlNo", 2);
    store.EndGroup();
    store.DeleteKey("volume");
    EXPECT_EQ(store.GetInt("totalDiamond"), 940);  // reads see the group's values at once
    // A second store sees only the file, which still has the value from before the group.
    EXPECT_EQ(SettingsStore(path).GetInt("totalDiamond"), 900);
    EXPECT_FALSE(SettingsStore(path).HasKey("currentLvlNo"));
    store.EndGroup();
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("totalDiamond"), 940);
    EXPECT_EQ(reopened.GetInt("currentLvlNo"), 2);
}

TEST_F(SettingsStoreTest, StoredNumbersBeyond32BitsAreClampedWithAWarning) {
    // Creates the file and its settings table for the raw inserts below; the temporary store is
    // closed again at the end of the statement.
    SettingsStore(path).SetInt("seed", 1);
    // The rows d and e are exactly the ends of int, so they read unchanged and without a warning.
    // The sql text is pasted in as it stands, which is why 'lots' brings its own quotes.
    const struct {
        const char* key;
        const char* sql;
        int expected;  // -7, the default asked for: reads as absent
    } cases[] = {
        {"a", "4611686018427387904", INT32_MAX},  // 2^62 used to read as 0
        {"b", "2147483653", INT32_MAX},           // 2^31 + 5 used to read as negative
        {"c", "-1099511627776", INT32_MIN},
        {"d", "2147483647", INT32_MAX},
        {"e", "-2147483648", INT32_MIN},
        {"f", "'lots'", -7},
        {"g", "2.5", -7},
    };
    {
        Raw other(path);
        for (const auto& c : cases)
            ASSERT_EQ(other.Exec(std::string("INSERT INTO settings VALUES ('") + c.key + "', " + c.sql + ")"),
                      SQLITE_OK);
    }
    LogCapture capture;
    SettingsStore store(path);
    for (const auto& c : cases) EXPECT_EQ(store.GetInt(c.key, -7), c.expected) << c.key;
    EXPECT_EQ(capture.Lines().size(), 5u);  // a, b, c clamped; f, g not whole numbers
    for (const LogLine& line : capture.Lines()) EXPECT_EQ(line.level, LogLevel::Warning);
}

TEST_F(SettingsStoreTest, WriteRefusedByALockIsKeptRetriedAndNeverDropped) {
    // Held by pointer so the test can destroy the store while another connection still has the
    // lock.
    auto store = std::make_unique<SettingsStore>(path);
    store->SetInt("totalDiamond", 900);
    LogCapture capture;
    {
        Raw other(path);
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock
        store->SetInt("totalDiamond", 940);
        store->SetInt("currentLvl", 3);
        EXPECT_EQ(store->GetInt("totalDiamond"), 940);
        EXPECT_TRUE(store->HasPendingWrites());
        // Failed retries report false but log nothing more: one warning covers both held writes
        // and all twenty tries.
        for (int frame = 0; frame < 20; ++frame) EXPECT_FALSE(store->RetryPendingWrites());
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    }
    EXPECT_TRUE(store->RetryPendingWrites());
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(SettingsStore(path).GetInt("totalDiamond"), 940);
    EXPECT_EQ(SettingsStore(path).GetInt("currentLvl"), 3);

    // Still locked at exit: one last try, then what was not saved is named.
    Raw other(path);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store->SetInt("CurrentPosition", 9960);
    // Drops the warning of the write itself, leaving only what the destructor logs.
    capture.Clear();
    store.reset();
    ASSERT_FALSE(capture.Lines().empty());
    const LogLine& last = capture.Lines().back();
    EXPECT_EQ(last.level, LogLevel::Error);
    EXPECT_NE(last.text.find("\"CurrentPosition\" = 9960"), std::string::npos) << last.text;
}

// Another program holds the file locked when the game starts: the game does not wait, it reads
// defaults and keeps its writes; a later frame opens the file, the stored progress takes over, and
// what the session set where the file held nothing is saved; what it held is named, not lost.
TEST_F(SettingsStoreTest, AFileLockedAtOpenOpensOnALaterFrameWithItsStoredProgress) {
    {
        // Closed before the lock is taken, as another open connection could keep the raw one from
        // getting exclusive access.
        SettingsStore first(path);
        first.SetInt("currentLvl", 4);
        first.SetInt("totalDiamond", 900);
    }
    auto other = std::make_unique<Raw>(path);
    // With a write-ahead log, BEGIN EXCLUSIVE alone would still let others read; this mode shuts
    // them out as well.
    ASSERT_EQ(other->Exec("PRAGMA locking_mode=EXCLUSIVE"), SQLITE_OK);
    ASSERT_EQ(other->Exec("BEGIN EXCLUSIVE"), SQLITE_OK);  // no other connection may even read now
    LogCapture capture;
    SettingsStore store(path);
    // Still counts as persistent, unlike the unwritable location, because the file can be opened
    // later.
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("currentLvl", 1), 1);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(capture.Lines()[0].text.find("locked by another program"), std::string::npos)
        << capture.Lines()[0].text;
    store.SetInt("currentLvl", 1);  // what the menu writes on defaults
    store.SetInt("fish2", 1);       // won while the file was locked
    for (int frame = 0; frame < 20; ++frame) EXPECT_FALSE(store.RetryPendingWrites());
    EXPECT_EQ(capture.Lines().size(), 1u);

    other.reset();  // the lock ends
    capture.Clear();
    // This retry opens the file and merges: the stored currentLvl 4 wins over the session's 1,
    // while fish2, which the file lacks, is saved.
    EXPECT_TRUE(store.RetryPendingWrites());
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_EQ(store.GetInt("currentLvl", 1), 4);
    EXPECT_EQ(store.GetInt("totalDiamond"), 900);
    EXPECT_EQ(store.GetInt("fish2"), 1);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find("\"currentLvl\" = 1 (the file holds 4)"), std::string::npos)
        << capture.Lines()[0].text;
    // After the merge a write replaces the stored value as usual; only values set before the file
    // opened give way to it.
    store.SetInt("currentLvl", 5);
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("currentLvl"), 5);
    EXPECT_EQ(reopened.GetInt("fish2"), 1);
    EXPECT_EQ(reopened.GetInt("totalDiamond"), 900);
}

TEST_F(SettingsStoreTest, AFileLockedUntilTheGameClosesNamesWhatWasNotSaved) {
    SettingsStore(path).SetInt("currentLvl", 4);
    Raw other(path);
    ASSERT_EQ(other.Exec("PRAGMA locking_mode=EXCLUSIVE"), SQLITE_OK);
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    LogCapture capture;
    {
        SettingsStore store(path);
        store.SetInt("fish2", 1);
    }
    // Opening a locked file logs a warning of its own, so the checks look at the last line,
    // written as the store closes.
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().back().level, LogLevel::Error);
    EXPECT_NE(capture.Lines().back().text.find("\"fish2\" = 1"), std::string::npos)
        << capture.Lines().back().text;
}

// A header byte that leaves SQLite unable to write the file (a schema format above 4, a write
// version above 2) moves it aside like other damage; values that could still be read go on.
TEST_F(SettingsStoreTest, AHeaderSQLiteCannotWriteIsKeptAsideAndAFreshFileTakesOver) {
    // With schema format 5 nothing can be read, so the level falls back to the default 1. With
    // write version 3 the file can still be read, so 4 is carried into the fresh file.
    const struct {
        const char* what;
        size_t offset;
        char value;
        int levelAfter;  // what the game reads from the fresh file
    } cases[] = {
        {"schema format 5", 47, 5, 1},
        {"write version 3", 18, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the file put aside in the previous round, which would make the count below
        // 2.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        SettingsStore(path).SetInt("currentLvl", 4);
        std::string bytes = ReadFile(path);
        // SQLite's header takes the first 100 bytes, so both offsets lie inside it.
        ASSERT_GT(bytes.size(), 100u);
        bytes[c.offset] = c.value;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

        LogCapture capture;
        {
            SettingsStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(store.GetInt("currentLvl", 1), c.levelAfter);
            // By the end of this write the old file must have been moved, whether that happened at
            // opening or only now.
            store.SetInt("totalDiamond", 950);
            EXPECT_FALSE(store.HasPendingWrites());
        }
        ASSERT_EQ(Aside().size(), 1u);
        EXPECT_EQ(ReadFile(Aside()[0]), bytes);
        ASSERT_FALSE(capture.Lines().empty());
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(capture.Lines()[0].text.find(Aside()[0].string()), std::string::npos)
            << capture.Lines()[0].text;
        SettingsStore reopened(path);
        EXPECT_EQ(reopened.GetInt("totalDiamond"), 950);
        EXPECT_EQ(reopened.GetInt("currentLvl", 1), c.levelAfter);
    }
}

TEST_F(SettingsStoreTest, TheNextFrameSavesAWriteThatALockHeldBack) {
    Settings::Open(path);
    Settings::SetInt("currentLvl", 1);
    {
        Raw other(path);
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        Settings::SetInt("currentLvl", 2);
        Engine::Frame(16667);  // still locked: the write keeps waiting
        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    }
    // The lock is gone, yet nothing is saved until a frame runs; the frame itself does the retry,
    // without a call from the test.
    EXPECT_TRUE(Settings::Store().HasPendingWrites());
    Engine::Frame(16667);
    EXPECT_FALSE(Settings::Store().HasPendingWrites());
    EXPECT_EQ(SettingsStore(path).GetInt("currentLvl"), 2);
    Engine::Reset();
}

TEST(SettingsDefaultPath, EnvironmentPicksTheLocation) {
    // A null entry means the variable is unset. The override wins, then an absolute XDG_DATA_HOME;
    // a relative one is ignored in favour of the folder under HOME.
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
    // The order must match the values array in the loop below, since both are read with the same
    // index.
    const char* names[] = {"REEFRUN_SETTINGS", "XDG_DATA_HOME", "HOME"};
    // Copies the texts, because setenv may invalidate what getenv returned. An empty optional
    // marks a variable that was not set, so it is unset again at the end.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;

    for (const Case& c : cases) {
        const char* values[] = {c.override, c.xdg, c.home};
        for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        // EXPECT rather than ASSERT, so a failing case still reaches the line that restores the
        // environment.
        EXPECT_EQ(SettingsStore::DefaultPath("reefrun"), c.expected);
    }
    for (int i = 0; i < 3; ++i) saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

}  // namespace
