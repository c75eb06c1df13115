#pragma once
// The context of "GameScene". The interactable, runner and HUD steps come with the match and
// the map; here: the shared scene steps and the blind key.
#include "core/input/InputSceneActions.h"

class InputGameActions : public InputSceneActions {
public:
    void OnBlindKeyPressed() override;
};
