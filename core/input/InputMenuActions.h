#pragma once
// The context of the walkable "MainMenuScene". The interactable steps come with the menu room;
// here: the shared scene steps.
#include "core/input/InputSceneActions.h"

class InputMenuActions : public InputSceneActions {};
