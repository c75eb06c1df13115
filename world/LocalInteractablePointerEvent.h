#pragma once
// A map object starts (active) or stops wanting the HUD's arrow pointer toward it.
#include "core/GameEvent.h"

class InteractableObject;

struct LocalInteractablePointerEvent : GameEvent {
    InteractableObject* interactable = nullptr;
    bool active = false;
};
