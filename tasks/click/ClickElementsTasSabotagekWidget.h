#pragma once
// The click mini-game as a sabotage repair: reports the repair held when every element in play
// is done, and stays open.
#include "tasks/LocalTaskSabotageWidget.h"
#include "tasks/click/ClickElementsGame.h"

class ClickElementsTasSabotagekWidget : public ClickElementsGame<LocalTaskSabotageWidget> {
protected:
    void Finish() override { TriggerHeld(); }
};
