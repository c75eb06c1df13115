/*
 * Feeds argument lists to CommandLine::Parse and checks what comes back: parsed options on
 * success, an error text on failure. The lists hold no program name, so the first element is
 * already an option. Valid lines are checked field by field, and a table of bad lines must be
 * refused with a text that is not empty. The usage text is held against the option names as well.
 * No state passes from one parse to the next.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommandLine, ReadsEveryOption) {
    auto parsed = CommandLine::Parse({"--scheme",
                                      "http",
                                      "--domain",
                                      "127.0.0.1:8080",
                                      "--gateway",
                                      "http://127.0.0.1:9/gateway/",
                                      "--development",
                                      "--headless",
                                      "--frames",
                                      "600",
                                      "--screenshot",
                                      "out.png",
                                      "--screenshot-scene",
                                      "MainMenuScene",
                                      "--data",
                                      "d",
                                      "--call",
                                      "SetBrowser=firefox",
                                      "--call",
                                      "SetUserData=",
                                      "--host-stdin"});
    ASSERT_TRUE(parsed) << parsed.Error();
    const ClientOptions& o = parsed.Value();
    EXPECT_EQ(o.scheme, "http");
    EXPECT_EQ(o.domain, "127.0.0.1:8080");
    EXPECT_EQ(o.gateway, "http://127.0.0.1:9/gateway/");
    EXPECT_TRUE(o.development);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.screenshotScene, "MainMenuScene");
    EXPECT_EQ(o.dataDir, "d");
    // The option may be repeated, and the calls keep their order on the command line. The text is
    // split into name and value at the equals sign, so "SetUserData=" is accepted and gives an
    // empty value, while the bad lines below show that an empty name is not.
    ASSERT_EQ(o.hostCalls.size(), 2u);
    EXPECT_EQ(o.hostCalls[0], (std::pair<std::string, std::string>{"SetBrowser", "firefox"}));
    EXPECT_EQ(o.hostCalls[1], (std::pair<std::string, std::string>{"SetUserData", ""}));
    EXPECT_TRUE(o.hostStdin);
    EXPECT_FALSE(o.help);
}

TEST(CommandLine, DefaultsPointNowhereInParticular) {
    auto parsed = CommandLine::Parse({});
    ASSERT_TRUE(parsed);
    // Domain and gateway stay unset instead of holding a default address, so a caller can tell
    // "not given" from a given value.
    EXPECT_FALSE(parsed.Value().domain);
    EXPECT_FALSE(parsed.Value().gateway);
    EXPECT_FALSE(parsed.Value().development);
    EXPECT_EQ(parsed.Value().frames, 0);
    EXPECT_TRUE(CommandLine::Parse({"--help"}).Value().help);
    // Keeps the help text in step with the parser: an option dropped from the usage text is named
    // in the failure.
    for (const char* option : {"--scheme", "--domain", "--gateway", "--frames", "--screenshot", "--data", "--call"})
        EXPECT_NE(CommandLine::Usage().find(option), std::string::npos) << option;
}

TEST(CommandLine, ScriptingNeedsADevelopmentClientWithOrWithoutAWindow) {
    auto parsed = CommandLine::Parse({"--development", "--headless", "--script", "/tmp/status.txt"});
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_EQ(parsed.Value().scriptFile, "/tmp/status.txt");
    // The same line without --headless must parse too, and scripting must not switch headless on
    // by itself.
    auto windowed = CommandLine::Parse({"--development", "--script", "/tmp/status.txt"});
    ASSERT_TRUE(windowed) << windowed.Error();
    EXPECT_FALSE(windowed.Value().headless);
    EXPECT_EQ(CommandLine::Parse({}).Value().scriptFile, "");
    EXPECT_NE(CommandLine::Usage().find("--script"), std::string::npos);
}

TEST(CommandLine, RefusesBadInput) {
    // The rows cover a missing value, a frame count that is negative, has trailing letters or
    // exceeds 32 bits, a scheme or address of the wrong form, a call without a name or an equals
    // sign, a screenshot scene without a screenshot, and an unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "12x"},
        {"--frames", "99999999999999"},
        {"--scheme", "ftp"},
        {"--domain", "host/path"},
        {"--domain", ""},
        {"--gateway", "ws://x"},
        {"--call", "NoEquals"},
        {"--call", "=value"},
        {"--screenshot-scene", "MainMenuScene"},
        {"--bogus"},
        {"--script"},
        // Scripting drives a development client only, never alongside the host bridge.
        {"--script", "s.txt", "--headless"},
        {"--script", "s.txt", "--development", "--headless", "--host-stdin"},
    };
    for (const auto& args : bad) {
        auto parsed = CommandLine::Parse(args);
        std::string line;
        for (const auto& a : args) line += a + " ";
        EXPECT_FALSE(parsed) << line;
        // The error is read only after a refusal, so a line wrongly accepted counts as one failure
        // and the remaining rows still run.
        if (!parsed) {
            EXPECT_FALSE(parsed.Error().empty());
        }
    }
}

}  // namespace
