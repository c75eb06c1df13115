#pragma once
// The stage presents one creature picture at a time; dragging the prop of the same kind onto it
// fades both away and presents the next, and matching every prop completes the step.
#include <vector>

#include "minigames/pieces/HUDTheaterItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"
#include "tasks/drag/HUDDraggeableItem.h"

class TheaterTaskWidget : public LocalTaskWidget {
public:
    static constexpr const char* MATCH_SFX = "Sounds/SFX/Minigames/Mansion/SFX_TheaterMatch";
    static constexpr const char* STEP_SFX = "Sounds/SFX/Minigames/Mansion/SFX_StepCompleteHaunted";

    std::vector<engine::Ref<HUDDraggeableItem>> draggeables;
    std::vector<engine::Ref<HUDTheaterItem>> draggeableItems;
    std::vector<engine::Ref<HUDTheaterItem>> presentedItems;
    engine::Ref<ui::RectTransform> presentedPosition;
    engine::Ref<HUDTheaterItem> currentPresentedItem;
    int solvedItems = 0;
    engine::Ref<engine::Transform> draggeablesContainer, presentedContainer;
    float distanceTreshold = 20;
    tween::SequencePtr currentSequence;
    engine::Ref<engine::GameObject> hitVFX;

    void Hide(bool skipAnimation) override;
    void TryKillCurrentSequence();
    void OnDraggeableRelease(HUDDraggeableItem& prop);
    void OnSnapPositionReached(HUDDraggeableItem& prop);

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnDestroy() override;

private:
    void ResetTask();
    void PresentItem();
    void Match(HUDDraggeableItem& prop);
    int IndexOf(const HUDDraggeableItem& prop) const;
    bool SameKindAsPresented(const HUDDraggeableItem& prop) const;
    bool CloseToPresented(const HUDDraggeableItem& prop) const;
    std::vector<std::pair<int, int>> listeners_;  // release, snap per prop
    tween::TweenPtr presentTween_;                // the picture sliding onto the stage
};
