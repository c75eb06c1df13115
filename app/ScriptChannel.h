#pragma once
// Test scripting of a client, headless or in a window: commands registered on the developer
// console (whose lines come from standard input) and one status line written to a file whenever
// the client's state changes, for a test to wait on. What a person does goes into the window's
// event queue as SDL events (keys by name, the pointer at window points, typed text), one step a
// frame; the older high-level commands (matchmaking, the round's actions, using a console, taps
// on the open mini-game) are for setting a test up.
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/System.h"
#include "platform/engine/Vector2.h"
#include "platform/input/SdlEventInjector.h"

class ScriptChannel : public engine::System {
public:
    explicit ScriptChannel(const std::string& statusFile);
    ~ScriptChannel() override;
    int Order() const override { return 90; }
    void OnLateFrame(engine::Engine& e) override;
    void OnQuit(engine::Engine& e) override;

    // The line written for the current state: "status scene=... state=... id=...".
    static std::string Status(engine::Engine& e);

private:
    void Register(engine::Engine& e);
    void Write(const std::string& line);
    // Runs each frame until it returns true or its frames run out (then "error <what>").
    void Later(std::string what, int frames, std::function<bool()> step);
    // Pointer down at p, up after the given frames.
    void Press(engine::Vector2 p, int frames);
    void RegisterWindowInput(engine::Engine& e);
    using Command = std::function<std::string(const std::vector<std::string>&)>;
    // Registers a console command; its error also reaches the status file, so a test sees it.
    void AddCommand(engine::Engine& e, std::string name, std::vector<std::string> args, std::string description,
                    Command run);
    // Queues one window event for a later frame; its error reaches the status file.
    void Inject(std::string what, std::function<std::string()> push);

    std::FILE* out_ = nullptr;
    bool registered_ = false;
    std::string last_;
    struct Pending {
        std::string what;
        int framesLeft;
        std::function<bool()> step;
    };
    std::deque<Pending> pending_;
    // Pointer events, one a frame so the UI sees each of them.
    std::deque<std::function<void()>> pointer_;
    input::SdlEventInjector window_;
};
