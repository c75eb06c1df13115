#pragma once
// The rules object of a mode: which match features exist in it.
#include "match/MatchTypes.h"

class IModeHandler {
 public:
  virtual ~IModeHandler() = default;
  virtual GameMode GetModeType() const = 0;
  virtual bool DoesSupportLeaders() const = 0;
  virtual bool DoesSupportTasks() const = 0;
  virtual bool DoesSupportSabotages() const = 0;
  virtual bool DoesSupportMurder() const = 0;
  virtual bool DoesSupportBlinds() const = 0;
  virtual bool DoesSupportMeetings() const = 0;
  virtual bool DoesSupportVents() const = 0;
  virtual bool DoesSupportCameras() const = 0;
  virtual bool DoesSupportAdminMap() const = 0;
  virtual bool DoesSupportVitalsMachine() const = 0;
  virtual void Init() = 0;
  virtual void Update() = 0;
  virtual void Dispose() = 0;
};
