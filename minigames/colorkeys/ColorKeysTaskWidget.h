/*
 * Holds one round's pieces and score: the lists are filled from the two parents at setup, and the
 * deal ties the keys to CheckVictoryCondition, which advances dragsCompleted towards maxValue.
 */
#pragma once
// The colour-key game: drag every key into the slot of its colour.
#include <string>
#include <vector>

#include "minigames/colorkeys/HUDColorKeysKey.h"
#include "minigames/colorkeys/HUDColorKeysSlot.h"
#include "minigames/colorkeys/KeysIdColorPair.h"
#include "platform/engine/Routine.h"
#include "platform/ui/LayoutGroup.h"
#include "tasks/LocalTaskWidget.h"

class ColorKeysTaskWidget : public LocalTaskWidget {
public:
    // Replaced at setup by the number of keys found below keysParent.
    int maxValue = 4;
    // Handed to the deal as minSnapDistance, a limit the keys compare with squared distances: 6000
    // is about 77 units.
    int minSnapDistanceFactor = 6000;
    engine::Ref<ui::RectTransform> keySlotsParent;
    engine::Ref<ui::RectTransform> keysParent;
    std::vector<KeysIdColorPair> keyColorsIds;
    std::vector<engine::Ref<HUDColorKeysKey>> keys;
    std::vector<engine::Ref<HUDColorKeysSlot>> keySlots;
    int dragsCompleted = 0;
    std::string stepSFX = kStepDoneSound;
    engine::Ref<ui::HorizontalOrVerticalLayoutGroup> keysLayoutGroup;

    virtual void CheckVictoryCondition();
    virtual void ResetTask();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnDestroy() override;

private:
    engine::RoutineHandle layoutOff_;
};
