/*
 * Starts the input frame on the engine's Input slot early in a frame; Install adds nothing when
 * one exists.
 */
#include "platform/input/InputSystem.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace input {

void InputSystem::OnEarlyFrame(engine::Engine& e) { e.Slot<Input>().BeginFrame(); }

void InputSystem::Install(engine::Engine& e) {
    if (!e.GetSystem<InputSystem>()) e.AddSystem(std::make_shared<InputSystem>());
}

}  // namespace input
