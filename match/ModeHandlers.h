#pragma once
// The handlers of the four modes, and one for a mode the client does not know.
#include <memory>

#include "match/IModeHandler.h"

class GameRunner;
struct GameRunnerData;

class BaseModeHandler : public IModeHandler {
 public:
  BaseModeHandler(GameRunner* runner, GameRunnerData* data) : runner(runner), data(data) {}
  GameMode GetModeType() const override { return GameMode::Core; }
  bool DoesSupportLeaders() const override { return false; }
  bool DoesSupportTasks() const override { return false; }
  bool DoesSupportSabotages() const override { return false; }
  bool DoesSupportMurder() const override { return false; }
  bool DoesSupportBlinds() const override { return false; }
  bool DoesSupportMeetings() const override { return false; }
  bool DoesSupportVents() const override { return false; }
  bool DoesSupportCameras() const override { return false; }
  bool DoesSupportAdminMap() const override { return false; }
  bool DoesSupportVitalsMachine() const override { return false; }
  void Init() override {}
  void Update() override {}
  // Stops the running operation, if any.
  void Dispose() override;

 protected:
  GameRunner* runner;
  GameRunnerData* data;
};

class CoreModeHandler : public BaseModeHandler {
 public:
  using BaseModeHandler::BaseModeHandler;
  GameMode GetModeType() const override { return GameMode::Core; }
  bool DoesSupportLeaders() const override { return true; }
  bool DoesSupportTasks() const override { return true; }
  bool DoesSupportSabotages() const override { return true; }
  bool DoesSupportMurder() const override { return true; }
  bool DoesSupportBlinds() const override { return true; }
  bool DoesSupportMeetings() const override { return true; }
  bool DoesSupportVents() const override { return true; }
  bool DoesSupportCameras() const override { return true; }
  bool DoesSupportAdminMap() const override { return true; }
  bool DoesSupportVitalsMachine() const override { return true; }
};

class HideAndSeekModeHandler : public BaseModeHandler {
 public:
  static constexpr int TURNCLOAK_UNLEASH_TIME = 360;
  using BaseModeHandler::BaseModeHandler;
  GameMode GetModeType() const override { return GameMode::HideAndSeek; }
  bool DoesSupportLeaders() const override { return true; }
  bool DoesSupportTasks() const override { return true; }
  bool DoesSupportMurder() const override { return true; }
};

class HangoutModeHandler : public BaseModeHandler {
 public:
  using BaseModeHandler::BaseModeHandler;
  GameMode GetModeType() const override { return GameMode::Hangout; }
};

class FishingModeHandler : public BaseModeHandler {
 public:
  static constexpr int DEFAULT_ROD_ID = 1;
  static constexpr int DEFAULT_BACKPACK_ID = 37;
  using BaseModeHandler::BaseModeHandler;
  GameMode GetModeType() const override { return GameMode::Fishing; }
};

// A mode outside 1..4: every feature off, but a handler is always there to ask.
class UnknownModeHandler : public BaseModeHandler {
 public:
  UnknownModeHandler(GameRunner* runner, GameRunnerData* data, GameMode mode) : BaseModeHandler(runner, data), mode_(mode) {}
  GameMode GetModeType() const override { return mode_; }

 private:
  GameMode mode_;
};

std::unique_ptr<IModeHandler> CreateModeHandler(GameMode mode, GameRunner* runner, GameRunnerData* data);
