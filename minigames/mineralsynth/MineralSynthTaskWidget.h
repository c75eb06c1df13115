#pragma once
// Slide the machine head along its rail over the lower machine placed at a random spot and hold
// it there: after a short start delay the rock shakes and the bar fills; a full bar turns the rock
// into a mineral. The head drifts back when let go.
#include <string>
#include <vector>

#include "minigames/pieces/HUDMineralSynthRecolor.h"
#include "minigames/pieces/SolarRefuelTaskWidget.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class MineralSynthTaskWidget : public SolarRefuelTaskWidget {
public:
    static constexpr const char* ROCK_DONE_SFX = "Sounds/SFX/Minigames/Spaceship/SFX_SolarPanelRockDone";

    float timeToStart = 0.3f;
    engine::Ref<engine::GameObject> shine;
    std::vector<engine::Ref<HUDMineralSynthRecolor>> imagesRecolor;
    engine::Ref<HUDMineralSynthMachine> topMachine;
    engine::Ref<ui::RectTransform> bottomMachine;
    engine::Ref<ui::CanvasGroup> bottomMachineGroup;
    engine::Ref<ui::Image> rockImage;
    engine::Ref<ui::Image> darkFX;
    float targetPosition = 0;
    bool isAligned = false;
    float alignedAt = 0;
    engine::Vector3 rockInitialPosition{};
    tween::SequencePtr mineralRockSequence;

    void ResetTask() override;
    void UpdateFill() override;
    void OnCompletedTask() override;
    void OnIdleAnim();
    void OnStartFillAnimation();
    void KillRockSequence();

protected:
    void OnSetup() override;
    void OnShown() override;
    void OnUpdate() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void ShowMineral(bool mineral);
    void Recolor(bool recolor);
    void SetShine(bool on);
    void SetDark(float alpha);
    void StartRockSequence(const tween::SequencePtr& s);
};
