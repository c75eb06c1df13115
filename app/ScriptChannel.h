#pragma once
// Test scripting of a headless client: commands registered on the developer console (whose
// lines come from standard input) that act as a player would (matchmaking, the round's
// actions, using a console, pointer taps on the open mini-game, screenshots), and one status
// line written to a file whenever the client's state changes, for a test to wait on.
#include <cstdio>
#include <deque>
#include <functional>
#include <string>

#include "platform/engine/System.h"
#include "platform/engine/Vector2.h"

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
};
