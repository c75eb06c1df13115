#pragma once
// Puts what a person does into SDL's event queue, as the window would: key presses by SDL key
// name, pointer moves and button presses at window points (pixels, origin top left, y down),
// wheel turns and typed text. SdlEventPump reads them like any other event, so the client cannot
// tell them from a person's. Each call returns an error text, empty on success.
#include <string>

namespace input {

class SdlEventInjector {
public:
    // Opens SDL's event queue when nothing else has (the caller keeps the pump alive).
    SdlEventInjector();
    ~SdlEventInjector();
    SdlEventInjector(const SdlEventInjector&) = delete;
    SdlEventInjector& operator=(const SdlEventInjector&) = delete;

    // `name` is an SDL key name ("D", "Return", "Escape", "Left Ctrl", "Backspace"); an
    // underscore stands for a space ("Left_Ctrl").
    std::string Key(const std::string& name, bool down);
    std::string MouseMove(int x, int y);
    // Button 0 left, 1 right, 2 middle.
    std::string MouseButton(int x, int y, int button, bool down);
    std::string Wheel(int dx, int dy);
    // Committed text, split into as many events as SDL's text field needs (whole code points).
    std::string Text(const std::string& utf8);
    // The composition an input method shows before it commits.
    std::string Composition(const std::string& utf8);

private:
    bool ready_ = false;
};

}  // namespace input
