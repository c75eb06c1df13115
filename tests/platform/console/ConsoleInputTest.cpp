/*
 * Drives the developer console through its two inputs: lines read from a file descriptor and keys
 * typed in the window. A pipe stands in for standard input, and a registered "say" command records
 * its argument, so each test can see which lines ran. Nothing is handled at the moment it is
 * written or typed; an engine step has to follow before the result is checked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/console/ConsoleInput.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace {

// Owns both pipe ends. The command's lambda captures this, so the fixture must stay at one address
// while the engine can still run commands.
struct ConsoleFixture {
    engine::Engine e;
    std::vector<std::string> said;
    int fds[2] = {-1, -1};
    std::shared_ptr<console::ConsoleInput> input;

    explicit ConsoleFixture(bool withConsoleObject = true) {
        EXPECT_EQ(pipe(fds), 0);
        if (withConsoleObject) e.CreateObject("Console");
        console::DeveloperConsole::Of(e).Register(
            {"say", "Says a word", {"word"}, [this](const std::vector<std::string>& a) {
                 said.push_back(a[0]);
                 return std::string();
             }});
        e.AddSystem(std::make_shared<input::InputSystem>());
        input = std::make_shared<console::ConsoleInput>(fds[0]);
        e.AddSystem(input);
    }
    ~ConsoleFixture() {
        // A test may close the write end itself to signal end of input; it then sets the
        // descriptor to -1 so that it isn't closed twice.
        if (fds[1] >= 0) close(fds[1]);
        close(fds[0]);
    }
    void Write(const std::string& text) { ASSERT_EQ(write(fds[1], text.data(), text.size()), (ssize_t)text.size()); }
    // Key down and key up are queued together, and two steps follow so that both have been
    // processed before the caller checks anything.
    void Press(input::KeyCode k) {
        input::ScriptedInput(e.Slot<input::Input>()).KeyDown(k).KeyUp(k);
        e.Step(1.0f / 60);
        e.Step(1.0f / 60);
    }
    // Characters as the window's text input gives them.
    void Type(const std::string& text) {
        input::ScriptedInput(e.Slot<input::Input>()).Text(text);
        e.Step(1.0f / 60);
    }
};

TEST(ConsoleInput, RunsEachWholeLineReadWithoutBlocking) {
    ConsoleFixture f;
    // Only "say one" is complete. "say tw" must be kept across steps until the next write supplies
    // "o" and a newline.
    f.Write("say one\nsay tw");
    f.e.Step(1.0f / 60);
    EXPECT_EQ(f.said, (std::vector<std::string>{"one"})) << "a part line waits for its end";
    // The blank, unknown and over-long lines stand between two good ones, showing that dropping a
    // line doesn't lose the one after it.
    f.Write("o\n\nnot-a-command\nsay " + std::string(2000, 'x') + "\nsay three\n");
    f.e.Step(1.0f / 60);
    EXPECT_EQ(f.said, (std::vector<std::string>{"one", "two", "three"})) << "over-long and unknown lines are dropped";
    f.Write("say last");
    // Closing the only write end makes the reader see end of file after the remaining bytes, which
    // is what completes a line without a newline.
    close(f.fds[1]);
    f.fds[1] = -1;
    f.e.Step(1.0f / 60);
    EXPECT_EQ(f.said.back(), "last") << "the end of input ends the last line";
}

TEST(ConsoleInput, WithoutTheConsoleObjectNothingIsRead) {
    // Without an object named Console both routes are dead: the piped line isn't run and the key
    // doesn't open anything.
    ConsoleFixture f(false);
    f.Write("say one\n");
    f.Press(input::KeyCode::BackQuote);
    EXPECT_TRUE(f.said.empty());
    EXPECT_FALSE(console::DeveloperConsole::Of(f.e).IsOpen());
}

TEST(ConsoleInput, TheKeyOpensItAndTypedLinesRun) {
    using input::KeyCode;
    ConsoleFixture f;
    auto& console = console::DeveloperConsole::Of(f.e);
    f.Type("s");
    EXPECT_EQ(f.input->Typed(), "") << "closed, nothing is typed";
    f.Press(KeyCode::BackQuote);
    ASSERT_TRUE(console.IsOpen());
    // The extra x is there for Backspace to remove, leaving "say hi2" for both views of the line.
    f.Type("say hi2x");
    f.Press(KeyCode::Backspace);
    EXPECT_EQ(f.input->Typed(), "say hi2");
    EXPECT_EQ(console.Typing(), "say hi2") << "the console shows the line";
    f.Press(KeyCode::Return);
    EXPECT_EQ(f.said, (std::vector<std::string>{"hi2"}));
    EXPECT_EQ(f.input->Typed(), "");
    EXPECT_EQ(console.Shown().back(), "> say hi2");
    EXPECT_TRUE(console.IsOpen()) << "stays open after a line";
    f.Press(KeyCode::Escape);
    EXPECT_FALSE(console.IsOpen());
}

// What a line may hold: every printable character a layout gives, not control characters,
// not the opening key's own character, not more than the longest line.
TEST(ConsoleInput, PrintableCharactersAreTyped) {
    // The accented letter is two bytes in UTF-8, both outside ASCII, and is dropped whole, so only
    // the plain t between the two remains. The control-character literal is split because a hex
    // escape would otherwise take the following c as another digit.
    struct Case {
        std::string typed, line;
    } cases[] = {
        {"say 127.0.0.1", "say 127.0.0.1"},
        {"say a:b,c;d!?-_=+/", "say a:b,c;d!?-_=+/"},
        {"say Big", "say Big"},
        {"say a\tb\x01"
         "c\x7f",
         "say abc"},
        {"`say x`", "say x"},
        {"say \xc3\xa9t\xc3\xa9", "say t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ConsoleFixture f;
        f.Press(input::KeyCode::BackQuote);
        f.Type(c.typed);
        EXPECT_EQ(f.input->Typed(), c.line);
        f.Press(input::KeyCode::Return);
        EXPECT_EQ(f.said.size(), 1u);
    }
    ConsoleFixture f;
    f.Press(input::KeyCode::BackQuote);
    // Ten characters beyond the limit are ignored as they arrive. Unlike an over-long line from
    // the pipe, which is dropped, this one still runs; having no space, it is reported whole as an
    // unknown command name.
    f.Type(std::string(console::ConsoleInput::kMaxLine + 10, 'x'));
    EXPECT_EQ(f.input->Typed().size(), console::ConsoleInput::kMaxLine);
    f.Press(input::KeyCode::Return);
    EXPECT_EQ(console::DeveloperConsole::Of(f.e).Shown().back(),
              "Unknown command: " + std::string(console::ConsoleInput::kMaxLine, 'x'))
        << "an over-long line runs as cut";
}

}  // namespace
