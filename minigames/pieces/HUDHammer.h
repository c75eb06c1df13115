#pragma once
// The rolled newspaper in the player's hand: follows the pointer and, on a press, swings down
// and back up, then tells onSwingEnd.
#include <string>

#include "minigames/pieces/HUDHandTool.h"
#include "minigames/pieces/ListenerList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class HUDHammer : public HUDHandTool {
public:
    float angle = 0;              // degrees added to the rest rotation
    float rotationSpeed = 0.05f;  // seconds per half swing
    std::string swingSFX;         // full path, or a format with one number
    bool isRandomSwingSFX = false;
    int swingSFXVAriations = 0;
    engine::Ref<engine::GameObject> onHitVFX;
    float initialRotation = 0;

    int AddOnSwingEnd(std::function<void()> l) { return onSwingEnd_.Add(std::move(l)); }
    void RemoveOnSwingEnd(int id) { onSwingEnd_.Remove(id); }

    void DoAnimation() override;
    void PlaySwingSFX();

protected:
    void OnInit() override;

private:
    ListenerList<> onSwingEnd_;
};
