#pragma once
// The click mini-game as a task: completes the task when every element in play is done.
#include "tasks/LocalTaskWidget.h"
#include "tasks/click/ClickElementsGame.h"

class ClickElementsTaskWidget : public ClickElementsGame<LocalTaskWidget> {
protected:
    void Finish() override { CompletedTask(); }
};
