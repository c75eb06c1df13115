/*
 * Tests StorageManager against real preference databases: typed values and defaults, fixed key
 * names, persistence, sealing of the user entry and failed writes. Tests that need a file give an
 * engine a path inside a temporary directory, and each engine is closed in its own scope before
 * the data is read back. Raw() and a direct SQLite connection go around the manager, to see what
 * is really stored or to lock the database.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/StorageManager.h"
#include "platform/engine/Log.h"
#include "tests/support/TempDir.h"

namespace {

engine::EngineConfig At(const std::string& db) {
    engine::EngineConfig c;
    c.preferencesPath = db;
    return c;
}

// The raw stored text of a key, read around the engine.
std::string Raw(const std::string& db, const std::string& key) {
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_stmt* st = nullptr;
    // If the table or key is missing no row is stepped, so the result is the empty string.
    sqlite3_prepare_v2(h, "SELECT v FROM prefs WHERE k=?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string out;
    // The column text belongs to the statement and must be copied before it is finalized.
    if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // Comes before the close, since SQLite refuses to close a connection that has unfinalized
    // statements.
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

TEST(StorageManager, TypedValuesAndBooleans) {
    engine::Engine e;
    auto* s = StorageManager::Instance();
    struct BoolCase {
        const char* name;
        std::function<void()> arrange;
        bool defaultValue, expected;
    };
    // Just an exact 1 reads as true: a stored 2 gives false even with a default of true, so the
    // test is not "non-zero" and the default covers absent keys alone.
    std::vector<BoolCase> cases = {
        {"absent, default true", [] {}, true, true},
        {"absent, default false", [] {}, false, false},
        {"stored 2 is false", [s] { s->SetInt("k", 2); }, true, false},
        {"stored 1 is true", [s] { s->SetBool("k", true); }, false, true},
        {"stored 0 is false", [s] { s->SetBool("k", false); }, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one key, so a leftover value would hide the default.
        s->Delete("k");
        c.arrange();
        EXPECT_EQ(s->GetBool("k", c.defaultValue), c.expected);
    }
    EXPECT_TRUE(s->SetFloat(StorageKeys::SettingsMusicVolume, 0.5f));
    EXPECT_FLOAT_EQ(s->GetFloat(StorageKeys::SettingsMusicVolume, 0), 0.5f);
    EXPECT_EQ(s->GetString(StorageKeys::GuestUserName, StorageKeys::DefaultGuestUserName), "Guest");
    // Deleting a key that was never stored still counts as success.
    EXPECT_TRUE(s->Delete("never"));
    // seen-hint keys count by presence: a stored false is still present
    s->SetBool(StorageKeys::SeenHintsLobby, false);
    EXPECT_TRUE(s->Has(StorageKeys::SeenHintsLobby));
}

// These strings identify entries already on disk; changing one makes the old value unreachable.
TEST(StorageManager, KeysOfTheStoredFormat) {
    EXPECT_EQ(StorageKeys::PlayerEquip("Hat"), "playerEquipHat");
    EXPECT_EQ(StorageKeys::UserOutfit("42"), "user-outfit-42");
    EXPECT_EQ(StorageKeys::Emote(3), "emote3");
    EXPECT_EQ(StorageKeys::DefaultPlayerEquip("Skin"), 53);
    EXPECT_EQ(StorageKeys::DefaultPlayerEquip("Eyebrows"), 10000);
    // An unknown slot yields -1 instead of failing.
    EXPECT_EQ(StorageKeys::DefaultPlayerEquip("Wings"), -1);
    // Compared character by character, spelling included.
    EXPECT_STREQ(StorageKeys::SeenHints[5], "seenHintsCrewMemberHideAndSeekHidenTasks");
}

TEST(StorageManager, SurvivesARestartOfTheProcess) {
    testsupport::TempDir dir;
    std::string db = dir.File("prefs.db");
    // Writing in a child process proves persistence, because nothing it keeps in memory can reach
    // the parent.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        bool ok;
        {
            // Scoped so that the engine is destroyed before _exit(), which runs no destructors.
            engine::Engine e(At(db));
            auto* s = StorageManager::Instance();
            ok = s->SetString(StorageKeys::GuestUserName, "Zed {0}") &&
                 s->SetInt(StorageKeys::PlayerEquip("Hat"), 1005) &&
                 s->SetString(StorageKeys::User, R"({"userKey":"k-123"})") &&
                 s->SetBool(StorageKeys::SetRandomOutfit, true);
        }
        // Leaves without running the exit handlers and stream flushes inherited from the test
        // runner; the status carries the result.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    // Waits until the child has finished, so the parent opens the file after the last write.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    engine::Engine e(At(db));
    auto* s = StorageManager::Instance();
    // The fallbacks differ from the stored values, so a lost entry can't pass unnoticed.
    EXPECT_EQ(s->GetString(StorageKeys::GuestUserName, "Guest"), "Zed {0}");
    EXPECT_EQ(s->GetInt(StorageKeys::PlayerEquip("Hat"), 1000), 1005);
    EXPECT_EQ(s->GetString(StorageKeys::User, ""), R"({"userKey":"k-123"})");
    // signing out removes exactly these two
    EXPECT_TRUE(s->Delete(StorageKeys::User));
    EXPECT_TRUE(s->Delete(StorageKeys::SetRandomOutfit));
    EXPECT_FALSE(s->Has(StorageKeys::User));
    EXPECT_TRUE(s->Has(StorageKeys::GuestUserName));
}

TEST(StorageManager, UserEntryIsNeverStoredInTheClear) {
    testsupport::TempDir dir;
    std::string db = dir.File("prefs.db");
    const std::string user = R"({"userKey":"secret-key-9"})";
    {
        engine::Engine e(At(db));
        ASSERT_TRUE(StorageManager::Instance()->SetString(StorageKeys::User, user));
    }
    // The literal key also pins the name behind StorageKeys::User.
    std::string raw = Raw(db, "user");
    EXPECT_EQ(raw.find("secret-key-9"), std::string::npos);
    // rfind with position 0 is a prefix test.
    EXPECT_EQ(raw.rfind("enc1:", 0), 0u);
    struct stat st {};
    ASSERT_EQ(stat((db + ".key").c_str(), &st), 0);
    // The key file must be readable and writable by its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // an entry left in the clear by an earlier version is read and sealed
    {
        // Opening the preferences directly bypasses the sealing, which puts plain text in the
        // file.
        auto p = engine::Preferences::Open(db);
        ASSERT_TRUE(p.Value()->SetString("user", user));
    }
    {
        engine::Engine e(At(db));
        EXPECT_EQ(StorageManager::Instance()->GetString(StorageKeys::User, ""), user);
    }
    // No write was made through the manager, so reading alone must have replaced the plain entry.
    EXPECT_EQ(Raw(db, "user").rfind("enc1:", 0), 0u);

    // a lost key: the entry reads as absent, nothing crashes
    std::filesystem::remove(db + ".key");
    // Created before the engine, so lines logged during startup are captured too.
    engine::LogCapture logs;
    engine::Engine e(At(db));
    EXPECT_EQ(StorageManager::Instance()->GetString(StorageKeys::User, "none"), "none");
    EXPECT_EQ(logs.Contains("secret-key-9"), false);
}

TEST(StorageManager, FailedWriteIsReportedAndLogged) {
    testsupport::TempDir dir;
    std::string db = dir.File("prefs.db");
    engine::Engine e(At(db));
    auto* s = StorageManager::Instance();
    // Shows that writing works before the lock, so the later failure comes from the lock.
    ASSERT_TRUE(s->SetInt("a", 1));
    sqlite3* other = nullptr;
    sqlite3_open(db.c_str(), &other);
    // An exclusive transaction on a second connection keeps the manager from writing.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::LogCapture logs;
    EXPECT_FALSE(s->SetInt("a", 2));
    // The log line must name the key that failed.
    EXPECT_TRUE(logs.Contains("\"a\""));
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

}  // namespace
