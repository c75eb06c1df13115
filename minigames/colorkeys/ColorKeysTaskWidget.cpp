/*
 * Runs one round of the game: OnSetup collects the pieces below the two parents, OnOpen deals and
 * lays them out, and each seated key calls back into CheckVictoryCondition. That callback counts
 * in dragsCompleted until it reaches maxValue, the number of keys found. OnSetup has to run before
 * a deal, since ResetTask works on the lists it fills.
 */
#include "minigames/colorkeys/ColorKeysTaskWidget.h"

#include "core/HapticsService.h"
#include "core/TimeManager.h"
#include "minigames/colorkeys/ColorKeysDeal.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskSound.h"

void ColorKeysTaskWidget::OnSetup() {
    keys = ColorKeysDeal::FindBelow<HUDColorKeysKey>(keysParent);
    keySlots = ColorKeysDeal::FindBelow<HUDColorKeysSlot>(keySlotsParent);
    maxValue = static_cast<int>(keys.size());
    if (auto* p = keysParent.Get())
        keysLayoutGroup = engine::Ref<ui::HorizontalOrVerticalLayoutGroup>(
            p->GetGameObject().GetComponent<ui::HorizontalOrVerticalLayoutGroup>());
}

void ColorKeysTaskWidget::OnOpen() {
    ResetTask();
    LocalTaskWidget::OnOpen();
    // The deal must come first: the row places the keys that ResetTask brought back under
    // keysParent.
    ColorKeysDeal::LayoutNow(keysLayoutGroup.Get());
    // Dragged keys are no longer placed by the row once this frame ends.
    engine::Ref<ui::HorizontalOrVerticalLayoutGroup> group = keysLayoutGroup;
    if (auto* time = TimeManager::Instance())
        layoutOff_ = time->Defer([group] {
            if (auto* g = group.Get()) g->SetEnabled(false);
        });
}

void ColorKeysTaskWidget::ResetTask() {
    dragsCompleted = 0;
    ColorKeysDeal::Deal(
        keyColorsIds, keySlots, keys, keysParent.Get(), minSnapDistanceFactor, [this] { CheckVictoryCondition(); },
        GetEngine().GetRandom());
}

void ColorKeysTaskWidget::CheckVictoryCondition() {
    ++dragsCompleted;
    // With four keys, completions one to three give the step sound and haptic, and the fourth ends
    // the task.
    if (dragsCompleted == maxValue) {
        CompletedTask();
        return;
    }
    TaskSound::Play(stepSFX);
    PlayHaptic(haptics::HapticType::LightImpact);
}

// The callbacks capture this, so they are cleared to keep surviving keys from calling a destroyed
// widget.
void ColorKeysTaskWidget::OnDestroy() {
    for (auto& k : keys)
        if (auto* key = k.Get()) key->OnCompleted = nullptr;
    LocalTaskWidget::OnDestroy();
}
