#pragma once
// Sort the rubbish: pieces drop from the chute onto shuffled places and are dragged into the bin
// of their colour, which sucks them in; every piece sorted completes the step.
#include <vector>

#include "minigames/wastesort/HUDSortableWaste.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"

class WasteSortTaskWidget : public LocalTaskWidget {
public:
    static constexpr const char* kLoop = "Sounds/SFX/SFX_SortWasteLoop";
    static constexpr const char* kSuck = "Sounds/SFX/SFX_SortWasteSuck";

    engine::Ref<ui::RectTransform> wasteContainer;
    engine::Ref<ui::RectTransform> positionsContainer;
    std::vector<engine::Ref<HUDSortableWaste>> wastes;
    std::vector<engine::Ref<ui::RectTransform>> positions;
    std::vector<engine::Ref<HUDSortableWaste>> sortedWastes;
    int sortedWaste = 0;
    tween::SequencePtr sortedSquence;
    engine::Ref<audio::AudioSource> loopSource;

    void ResetTask();
    void RandomizePositions();
    void OnWasteSortered(HUDSortableWaste& waste);
    void TryKillLoopSFX();
    void TryKillSortSequence();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnShown() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<int> listeners_;
    bool opened_ = false;
    bool dropPending_ = false;
};
