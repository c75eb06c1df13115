/*
 * Turns key presses and lines from a file descriptor into console commands once per late frame.
 * Both paths end in Run, which logs and shows the line, executes it and reports an error.
 * Unfinished input waits in pending_ or typed_, so a line may arrive over several frames.
 */
#include "platform/console/ConsoleInput.h"

#include <poll.h>
#include <unistd.h>

#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"

namespace console {

namespace {
const char* const kConsoleObject = "Console";
}

void ConsoleInput::OnLateFrame(engine::Engine& e) {
    if (!e.Find(kConsoleObject)) return;
    ReadLines(e);
    ReadKeys(e);
}

void ConsoleInput::Run(engine::Engine& e, const std::string& line) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) return;
    engine::Log::Info("> " + line);
    auto& console = DeveloperConsole::Of(e);
    console.Show("> " + line);
    std::string error = console.Execute(line);
    if (!error.empty()) {
        engine::Log::Warning(error);
        console.Show(error);
    }
}

void ConsoleInput::ReadLines(engine::Engine& e) {
    if (fd_ < 0) return;
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        // The zero timeout returns at once, so read is reached only when there is data or end of
        // input. A closed pipe may report POLLHUP alone.
        if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) return;
        char buffer[512];
        ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) {
            // End of input (or an error): nothing more will come.
            if (!pending_.empty() && !dropping_) Run(e, pending_);
            pending_.clear();
            fd_ = -1;
            return;
        }
        for (ssize_t i = 0; i < n; ++i) {
            char c = buffer[i];
            if (c == '\n') {
                if (!dropping_) Run(e, pending_);
                pending_.clear();
                dropping_ = false;
            } else if (pending_.size() >= kMaxLine) {
                // A line of exactly kMaxLine still runs. One more character discards the whole
                // line, so its cut-off beginning is not executed as a command.
                dropping_ = true;
            } else if (!dropping_) {
                pending_ += c;
            }
        }
    }
}

void ConsoleInput::ReadKeys(engine::Engine& e) {
    using input::KeyCode;
    auto& in = input::Input::Current();
    auto& console = DeveloperConsole::Of(e);
    // Compares states instead of watching the key, so a console opened or closed by other code
    // also switches text input.
    if (console.IsOpen() != ownsTextInput_) {
        ownsTextInput_ = console.IsOpen();
        if (ownsTextInput_)
            in.BeginTextInput();
        else
            in.EndTextInput();
    }
    if (in.GetKeyDown(KeyCode::BackQuote)) {
        console.SetOpen(!console.IsOpen());
        typed_.clear();
        console.Typing().clear();
        return;
    }
    if (!console.IsOpen()) return;
    if (in.GetKeyDown(KeyCode::Escape)) {
        console.SetOpen(false);
        typed_.clear();
        console.Typing().clear();
        return;
    }
    if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::KeypadEnter)) {
        // Copied because typed_ is emptied before the command runs.
        std::string line = typed_;
        typed_.clear();
        console.Typing().clear();
        Run(e, line);
        return;
    }
    if (in.GetKeyDown(KeyCode::Backspace) && !typed_.empty()) typed_.pop_back();
    // Printable ASCII as typed (the layout's own characters: ".", ":", capitals); the opening
    // key's character is not part of a line.
    for (char c : in.InputString()) {
        if (typed_.size() >= kMaxLine) break;
        if (c >= 0x20 && c <= 0x7e && c != '`') typed_ += c;
    }
    console.Typing() = typed_;
}

}  // namespace console
