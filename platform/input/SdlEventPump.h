#pragma once
// Pumps SDL's event queue early in every frame, before the input frame begins: input events go
// to the engine's Input, a quit request asks the loop to quit. It needs no window: headless runs
// get the same events that the script channel or a test pushes with SdlEventInjector. With a
// window it also starts and stops the window's text input as Input asks and shows or hides the
// system cursor as Input's flag says.
#include "platform/engine/System.h"

namespace input {

class SdlEventPump : public engine::System {
public:
    static constexpr int kOrder = 50;  // before input::InputSystem
    SdlEventPump();
    ~SdlEventPump() override;
    int Order() const override { return kOrder; }
    void OnEarlyFrame(engine::Engine& e) override;

    // Adds the pump to `e` once; false when SDL's event queue cannot be opened.
    static bool Install(engine::Engine& e);
    bool Ready() const { return ready_; }

private:
    bool ready_ = false;
    bool hooked_ = false;
    int cursorShown_ = -1;  // last state given to SDL, -1 before the first frame
};

}  // namespace input
