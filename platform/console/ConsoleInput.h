#pragma once
// Feeds the developer console: in a window the back-quote key opens and closes it and, while
// open, the printable characters typed make a line that Return runs; a headless process reads its
// lines from a file descriptor (standard input) without blocking. Acts only while the engine
// holds the console object, so a production client (which has none) ignores both.
#include <string>

#include "platform/engine/System.h"

namespace console {

class ConsoleInput : public engine::System {
public:
    // readFd < 0: keyboard only.
    explicit ConsoleInput(int readFd) : fd_(readFd) {}
    int Order() const override { return 100; }
    void OnLateFrame(engine::Engine& e) override;

    // The line being typed in the window (kept by the console, which draws it).
    const std::string& Typed() const { return typed_; }
    // Longest line kept; longer input is cut there.
    static constexpr size_t kMaxLine = 1024;

private:
    void ReadLines(engine::Engine& e);
    void ReadKeys(engine::Engine& e);
    static void Run(engine::Engine& e, const std::string& line);

    int fd_;
    std::string pending_;
    std::string typed_;
    bool dropping_ = false;
    bool ownsTextInput_ = false;  // the open console takes the window's text input
};

}  // namespace console
