#include "core/input/InputContextActions.h"

#include "core/input/PointerOverUi.h"

bool InputContextActions::IsPointerOverBlockingObject(engine::Vector2 position) { return IsPointerOverUiAt(position); }

void InputContextActions::HoldMouse(engine::Vector2 position) {
    if (IsPointerOverBlockingObject(position)) isHoldMouseAvailable = false;
    else if (!HasCurrentAction()) isHoldMouseAvailable = true;
    else isHoldMouseAvailable = false;
}
