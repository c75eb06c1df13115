#pragma once
// The progress one task step shares with its widget and the HUD list, including the optional
// global wait that a mini-game starts and that runs on while its widget is closed.
#include "tasks/GameTaskActionStatus.h"

class LocalTaskState {
public:
    GameTaskActionStatus status = GameTaskActionStatus::Pending;
    bool hasGlobalWaitTime = false;
    float globalWaitTime = 0.0f;       // seconds
    float globalWaitStartedAt = 0.0f;  // engine game time; 0: not started

    bool HasStartedGlobalWait() const { return globalWaitStartedAt > 0.0f; }
    // max(0, wait - (now - start)), now the engine's game time.
    float GetRemainingGlobalWaitTime() const;
};
