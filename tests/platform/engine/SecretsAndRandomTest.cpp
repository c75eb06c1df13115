/*
 * Tests the cipher that seals strings with a key kept in a file, and the seeded and secure random
 * sources. The cipher tests create or copy key files in a temporary directory, then check that
 * text survives sealing and opening, that altered input or another key is refused, and how the
 * type and permissions of the key file are handled. The seeded generator must repeat its sequence
 * and keep its ranges; the secure one must give distinct tokens from a chosen alphabet.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SecretCipher.h"
#include "platform/engine/SecureRandom.h"
#include "tests/support/TempDir.h"

namespace {

TEST(SecretCipher, SealsOpensAndRejectsTampering) {
    testsupport::TempDir dir;
    std::string keyPath = dir.File("prefs.db.key");
    // No key file exists yet, so this call creates one: 32 bytes, accessible to the owner only.
    auto c = engine::SecretCipher::FromKeyFile(keyPath);
    ASSERT_TRUE(c.IsOk()) << c.Error();
    struct stat st {};
    ASSERT_EQ(stat(keyPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    std::string secret = R"({"userKey":"abc123","name":"Ann"})";
    std::string sealed = c.Value().Seal(secret);
    EXPECT_TRUE(engine::SecretCipher::IsSealed(sealed));
    EXPECT_EQ(sealed.find("abc123"), std::string::npos);
    EXPECT_NE(sealed, c.Value().Seal(secret));  // fresh nonce each time
    EXPECT_EQ(c.Value().Open(sealed).Value(), secret);
    EXPECT_EQ(c.Value().Open(c.Value().Seal("")).Value(), "");

    // the same key file gives the same key
    auto again = engine::SecretCipher::FromKeyFile(keyPath);
    EXPECT_EQ(again.Value().Open(sealed).Value(), secret);

    std::string flipped = sealed;
    // Index 10 lies behind the five characters of "enc1:", so the payload changes and not the
    // marker. The replacement always differs from the old character and is still valid base64, so
    // the refusal cannot come from decoding alone.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string text;
    };
    for (const auto& bad : std::vector<Case>{{"tampered", flipped},
                                             {"not sealed", secret},
                                             {"truncated", sealed.substr(0, 12)},
                                             {"bad base64", "enc1:!!!!"},
                                             {"other key", engine::SecretCipher::Ephemeral().Seal(secret)}}) {
        SCOPED_TRACE(bad.name);
        EXPECT_FALSE(c.Value().Open(bad.text).IsOk());
    }

    // A key file of the wrong length, 5 bytes instead of 32, is an error and is not replaced by a
    // new key.
    std::ofstream(dir.File("short.key")) << "short";
    EXPECT_FALSE(engine::SecretCipher::FromKeyFile(dir.File("short.key")).IsOk());
}

TEST(SecretCipher, AnExistingKeyFileIsMadePrivateAndALinkIsNeverFollowed) {
    testsupport::TempDir dir;
    const std::string original = dir.File("prefs.db.key");
    auto made = engine::SecretCipher::FromKeyFile(original);
    ASSERT_TRUE(made.IsOk()) << made.Error();
    // Sealed with the original key, this text later proves that each copied file yields that same
    // key.
    const std::string sealed = made.Value().Seal("secret");
    struct Case {
        const char* name;
        mode_t mode;
        bool link;
        bool opens;
        // For files that open this is the expected warning, and nullptr means nothing at all may
        // be logged. For the link it is part of the error.
        const char* logged;  // warning or error text
    };
    const Case cases[] = {
        {"owner only", 0600, false, true, nullptr},
        {"readable by the group", 0640, false, true, "now readable by its owner only"},
        {"readable by everyone", 0644, false, true, "now readable by its owner only"},
        {"writable by everyone", 0666, false, true, "now readable by its owner only"},
        {"a link to the key", 0600, true, false, "symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(std::string(c.name) + ".key");
        if (c.link) {
            ASSERT_EQ(::symlink(original.c_str(), path.c_str()), 0);
        } else {
            std::ifstream in(original, std::ios::binary);
            std::ofstream(path, std::ios::binary) << in.rdbuf();
            // The mode of a file made by ofstream depends on the umask, so it is set explicitly.
            ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        }
        engine::LogCapture log;
        auto cipher = engine::SecretCipher::FromKeyFile(path);
        ASSERT_EQ(cipher.IsOk(), c.opens);
        struct stat st {};
        // lstat describes the link itself, where stat would follow it and report on the key file
        // behind it.
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        if (c.opens) {
            EXPECT_EQ(cipher.Value().Open(sealed).Value(), "secret");
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            if (c.logged)
                EXPECT_TRUE(log.Contains(c.logged));
            else
                EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_NE(cipher.Error().find(c.logged), std::string::npos) << cipher.Error();
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is left as it is";
        }
    }
    ASSERT_EQ(::mkdir(dir.File("dir.key").c_str(), 0700), 0);
    EXPECT_FALSE(engine::SecretCipher::FromKeyFile(dir.File("dir.key")).IsOk());
    // Opening a FIFO for reading blocks until a writer comes: it is refused without being opened.
    ASSERT_EQ(::mkfifo(dir.File("fifo.key").c_str(), 0600), 0);
    // If the type were checked only after opening, this call would hang instead of failing.
    auto fifo = engine::SecretCipher::FromKeyFile(dir.File("fifo.key"));
    ASSERT_FALSE(fifo.IsOk());
    EXPECT_NE(fifo.Error().find("not a regular file"), std::string::npos) << fifo.Error();
}

TEST(Random, SeededIsRepeatableAndInRange) {
    // Equal seeds must give equal sequences, draw by draw.
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    engine::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, so only 3, 4 and 5 can occur; 2000 draws
        // make it practically certain that all three are seen. The float range below may touch
        // both ends.
        int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        seen.insert(v);
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        // The small excess over 1 allows for rounding in the magnitude.
        ASSERT_LE(r.InsideUnitCircle().Magnitude(), 1.0001f);
    }
    EXPECT_EQ(seen.size(), 3u);
    // An empty or reversed range returns its first argument instead of failing.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(SecureRandom, TokensUseTheAlphabet) {
    std::set<std::string> tokens;
    for (int i = 0; i < 50; ++i) {
        std::string t = engine::SecureRandom::Token(16);
        ASSERT_EQ(t.size(), 16u);
        for (char c : t) ASSERT_NE(engine::SecureRandom::kLettersAndDigits.find(c), std::string_view::npos);
        tokens.insert(t);
    }
    // A repeat among 50 tokens of 16 characters is so unlikely that it would point to a broken
    // source.
    EXPECT_EQ(tokens.size(), 50u);
    EXPECT_EQ(engine::SecureRandom::Token(8, "ab").find_first_not_of("ab"), std::string::npos);
    // An empty alphabet leaves nothing to pick from, so it is refused with an exception.
    EXPECT_THROW(engine::SecureRandom::Token(4, ""), std::invalid_argument);
}

}  // namespace
