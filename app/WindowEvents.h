#pragma once
// Pumps the window's SDL events early in every frame: input goes to the engine's input, closing
// the window asks the loop to quit. Installed only when a window is open.
#include "platform/engine/System.h"

class WindowEvents : public engine::System {
 public:
  // Before the input system begins its frame.
  int Order() const override { return 50; }
  void OnEarlyFrame(engine::Engine& e) override;
};
