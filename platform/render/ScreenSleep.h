#pragma once
// Whether the system may blank the screen or start its screen saver while the window is open.
// The window starts with the system's default (it may); a match keeps the screen awake.
namespace render {

// true: the screen stays on; false: back to the system default. Nothing without a window.
void KeepScreenAwake(bool awake);

}  // namespace render
