/*
 * Exercises the preferences store against real files in a temporary directory: typed reads and
 * writes, reopening, a write blocked by a second SQLite connection, a process killed while it
 * writes, and a file that is no database. Where the store is expected to open, the tests go
 * through the helper below, which turns an open failure into a test failure; the killed child and
 * the damaged file call the engine's own Open and handle the result themselves.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <sqlite3.h>

#include "platform/engine/Preferences.h"
#include "tests/support/TempDir.h"

namespace {

// Moves the store out of the result, so the caller's unique_ptr is its owner and decides when it
// is destroyed.
std::unique_ptr<engine::Preferences> Open(const std::string& path) {
    auto p = engine::Preferences::Open(path);
    EXPECT_TRUE(p.IsOk()) << p.Error();
    return std::move(p).Value();
}

TEST(Preferences, TypesDefaultsHasAndDelete) {
    testsupport::TempDir dir;
    auto p = Open(dir.File("prefs.db"));
    EXPECT_EQ(p->GetInt("n", 5), 5);
    EXPECT_FALSE(p->Has("n"));
    EXPECT_TRUE(p->SetInt("n", -42));
    EXPECT_TRUE(p->SetFloat("f", 0.25f));
    // The value mixes a two-byte UTF-8 letter, braces and a quote followed by SQL; it must come
    // back unchanged, handled as data and not as format or statement text.
    EXPECT_TRUE(p->SetString("s", "h\xC3\xA9llo {0} '; DROP TABLE prefs; --"));
    EXPECT_EQ(p->GetInt("n", 0), -42);
    EXPECT_FLOAT_EQ(p->GetFloat("f", 0), 0.25f);
    EXPECT_EQ(p->GetString("s", ""), "h\xC3\xA9llo {0} '; DROP TABLE prefs; --");
    // a key holds one type: another type reads the default
    EXPECT_EQ(p->GetString("n", "d"), "d");
    EXPECT_FLOAT_EQ(p->GetFloat("n", 1.5f), 1.5f);
    // Writing text replaces the int stored under the same key, so the int read that follows gives
    // its default 9 and not -42.
    EXPECT_TRUE(p->SetString("n", "now text"));
    EXPECT_EQ(p->GetInt("n", 9), 9);
    EXPECT_TRUE(p->Has("n"));
    EXPECT_TRUE(p->Delete("n"));
    EXPECT_FALSE(p->Has("n"));
    EXPECT_TRUE(p->Delete("never-there"));
    std::string big(100000, 'x');
    EXPECT_TRUE(p->SetString("big", big));
    EXPECT_EQ(p->GetString("big", ""), big);
}

TEST(Preferences, SurvivesReopen) {
    testsupport::TempDir dir;
    {
        // The inner scope destroys the first store, so the reads after it can only be served from
        // the file.
        auto p = Open(dir.File("prefs.db"));
        p->SetString("GuestUserName", "Ann");
        p->SetInt("gameQuality", 3);
    }
    auto p = Open(dir.File("prefs.db"));
    EXPECT_EQ(p->GetString("GuestUserName", "Guest"), "Ann");
    EXPECT_EQ(p->GetInt("gameQuality", 0), 3);
}

TEST(Preferences, FailedWriteIsReported) {
    testsupport::TempDir dir;
    auto p = Open(dir.File("prefs.db"));
    ASSERT_TRUE(p->SetInt("a", 1));
    // Another connection holds the write lock: the write fails (after the busy timeout) and says so.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("prefs.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once and the open transaction keeps it until the
    // ROLLBACK. VALUES without column names fits only a table of exactly three columns, so a
    // schema change breaks this line.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('b',1,1);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    auto st = p->SetInt("a", 2);
    EXPECT_FALSE(st.IsOk());
    EXPECT_NE(st.Error().find("\"a\""), std::string::npos);
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The refused write must leave the old value 1 readable, both in the file and in anything the
    // store keeps in memory.
    EXPECT_EQ(p->GetInt("a", 0), 1);
}

TEST(Preferences, EveryReportedWriteSurvivesSigkill) {
    testsupport::TempDir dir;
    std::string path = dir.File("prefs.db");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        // The child leaves through _exit, which skips the exit handlers and stream flushing
        // inherited from the test process. Codes 2, 3 and 4 stand for a failed open, store write
        // and pipe write.
        auto p = engine::Preferences::Open(path);
        if (!p) _exit(2);
        auto& prefs = *p.Value();
        for (int i = 0;; ++i) {
            if (!prefs.SetInt("k" + std::to_string(i), i)) _exit(3);
            // report only after the write returned
            if (write(fds[1], &i, sizeof(i)) != sizeof(i)) _exit(4);
        }
    }
    // The parent has to close its own copy of the write end, or the draining read would never see
    // end of file after the child's death.
    close(fds[1]);
    int last = -1, got = 0;
    while (last < 500 && read(fds[0], &got, sizeof(got)) == sizeof(got)) last = got;
    kill(pid, SIGKILL);
    while (read(fds[0], &got, sizeof(got)) == sizeof(got)) last = got;  // drain what was reported
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 500);

    auto p = Open(path);
    int missing = 0;
    // The default -1 equals no i, so an absent key counts as missing. A write that finished just
    // before the kill but was not yet reported is not checked.
    for (int i = 0; i <= last; ++i)
        if (p->GetInt("k" + std::to_string(i), -1) != i) ++missing;
    EXPECT_EQ(missing, 0);
}

}  // namespace

#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

TEST(Preferences, DamagedFileIsAClearErrorAndLeftAlone) {
    testsupport::TempDir dir;
    std::string path = dir.File("prefs.db");
    // The temporary stream is destroyed at the end of the statement, so the 4096 bytes are flushed
    // before Open looks at the file.
    std::ofstream(path, std::ios::binary) << std::string(4096, 'z');
    auto p = engine::Preferences::Open(path);
    EXPECT_FALSE(p.IsOk());
    EXPECT_NE(p.Error().find(path), std::string::npos);
    // Capturing starts before the engine is built, because the message comes from its constructor.
    engine::LogCapture logs;
    engine::EngineConfig cfg;
    cfg.preferencesPath = path;
    engine::Engine e(cfg);  // runs on an in-memory store and says so
    EXPECT_TRUE(logs.Contains("in memory"));
    EXPECT_TRUE(e.GetPreferences().SetInt("x", 1));
    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, std::string(4096, 'z'));  // the damaged file is not overwritten
}

}  // namespace
