/*
 * Checks the developer console of an engine from registration to execution: a command is
 * registered under a name with its argument names, then Execute splits a typed line and answers
 * with an empty string on success or an error text. The open flag is read back through a second
 * lookup, so that state has to belong to the engine and not to the caller.
 */
#include <gtest/gtest.h>

#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"

namespace {

TEST(DeveloperConsole, RunsRegisteredCommandsWithTheirArguments) {
    engine::Engine e;
    auto& console = console::DeveloperConsole::Of(e);
    std::vector<std::string> seen;
    ASSERT_TRUE(console.Register({"echo", "Echo two words", {"a", "b"}, [&](const std::vector<std::string>& args) {
                                      seen = args;
                                      return std::string();
                                  }}));
    EXPECT_FALSE(console.Register({"echo", "again", {}, nullptr})) << "a name is taken once";
    ASSERT_TRUE(console.Register({"boom", "Throws", {}, [](const std::vector<std::string>&) -> std::string {
                                      throw std::runtime_error("bad");
                                  }}));
    struct Case {
        std::string line;
        std::string error;
    };
    // The extra spaces in the first line are dropped. The line with one word is turned away before
    // the handler runs, so seen still holds the first line's words after the loop.
    for (const auto& c : std::vector<Case>{{"echo  one   two", ""},
                                           {"echo one", "Usage: echo <a> <b>"},
                                           {"nope", "Unknown command: nope"},
                                           {"   ", "No command given"},
                                           {"boom", "Command failed: bad"}})
        EXPECT_EQ(console.Execute(c.line), c.error) << c.line;
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(console.IsOpen());
    console.SetOpen(true);
    EXPECT_TRUE(console::DeveloperConsole::Of(e).IsOpen());
}

}  // namespace
