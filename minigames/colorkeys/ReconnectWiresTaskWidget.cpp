/*
 * Runs the wire repair: setup gathers plugs and sockets from their parents, each opening deals
 * them afresh, and each connection is counted until the last one calls TriggerHeld. The plug and
 * socket classes replace the turning groove and the lights with shapes chosen by id and with
 * sparks.
 */
#include "minigames/colorkeys/ReconnectWiresTaskWidget.h"

#include "core/HapticsService.h"
#include "minigames/colorkeys/ColorKeysDeal.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskSound.h"

namespace {
// Shows preset `index` alone; an index outside the presets shows none.
void ShowPreset(const std::vector<engine::Ref<engine::GameObject>>& presets, int index) {
    for (size_t i = 0; i < presets.size(); ++i)
        if (auto* p = presets[i].Get()) p->SetActive(static_cast<int>(i) == index);
}
}  // namespace

void ReconnectWiresTaskWidget::OnSetup() {
    keys = ColorKeysDeal::FindBelow<HUDColorKeysKey>(keysParent);
    keySlots = ColorKeysDeal::FindBelow<HUDColorKeysSlot>(keySlotsParent);
    // The number of plugs found replaces the default, so the goal follows what the template built.
    maxValue = static_cast<int>(keys.size());
    if (auto* p = keysParent.Get())
        keysHorizontalLayoutGroup =
            engine::Ref<ui::HorizontalLayoutGroup>(p->GetGameObject().GetComponent<ui::HorizontalLayoutGroup>());
    if (auto* p = keySlotsParent.Get())
        slotsHorizontalLayoutGroup =
            engine::Ref<ui::HorizontalLayoutGroup>(p->GetGameObject().GetComponent<ui::HorizontalLayoutGroup>());
}

void ReconnectWiresTaskWidget::OnOpen() {
    LocalTaskSabotageWidget::OnOpen();
    ResetTask();
    // Both rows are laid out at once, after the deal, because OnShown switches the layout groups
    // off.
    ColorKeysDeal::LayoutNow(keysHorizontalLayoutGroup.Get());
    ColorKeysDeal::LayoutNow(slotsHorizontalLayoutGroup.Get());
}

void ReconnectWiresTaskWidget::OnShown() {
    LocalTaskSabotageWidget::OnShown();
    // An enabled layout group could put a dragged plug back in its row place.
    if (auto* g = keysHorizontalLayoutGroup.Get()) g->SetEnabled(false);
    if (auto* g = slotsHorizontalLayoutGroup.Get()) g->SetEnabled(false);
}

void ReconnectWiresTaskWidget::ResetTask() {
    dragsCompleted = 0;
    ColorKeysDeal::Deal(
        keyColorsIds, keySlots, keys, keysParent.Get(), minSnapDistanceFactor, [this] { CheckVictoryCondition(); },
        GetEngine().GetRandom());
}

void ReconnectWiresTaskWidget::CheckVictoryCondition() {
    ++dragsCompleted;
    if (dragsCompleted == maxValue) {
        // The last plug makes no step sound: with four plugs, the first three play it and the
        // fourth triggers the hold.
        TriggerHeld();
        return;
    }
    TaskSound::Play(stepSFX);
}

void ReconnectWiresTaskWidget::OnDestroy() {
    // The callbacks capture this widget, so plugs that outlive it must not keep them.
    for (auto& k : keys)
        if (auto* key = k.Get()) key->OnCompleted = nullptr;
    LocalTaskSabotageWidget::OnDestroy();
}

void HUDDepartureReconnectSocket::Initialize(HUDColorKeysSlot* slot, std::function<void()> onCompleted) {
    HUDColorKeysKey::Initialize(slot, std::move(onCompleted));
    // The shape is picked by id, so the id must already be set here; one beyond the presets leaves
    // every head hidden.
    if (!headPresets.empty()) ShowPreset(headPresets, id);
}

void HUDDepartureReconnectSocket::OnConnectionCompleted() {
    // Without sounds the haptic is skipped too.
    if (electricConnectionSounds.empty()) return;
    const int n = static_cast<int>(electricConnectionSounds.size());
    TaskSound::Play(electricConnectionSounds[static_cast<size_t>(GetEngine().GetRandom().Range(0, n))]);
    PlayHaptic(haptics::HapticType::LightImpact);
}

// Replaces the base reset without calling it, so the red and green lights are not touched.
void HUDDestinationReconnectSocket::ResetSlot() {
    targetRotation = {0, 0, 0};
    if (auto* b = background.Get()) b->GetTransform().SetLocalEulerAngles({0, 0, 0});
    if (!slotsPresets.empty()) ShowPreset(slotsPresets, id);
    if (auto* v = vFXOnConnected.Get()) v->SetActive(false);
}

void HUDDestinationReconnectSocket::UnlockGroove() {
    // Only the target is recorded. No tween starts, so the background stays unturned while the
    // sparks show.
    targetRotation = {0, 0, 90};
    if (auto* v = vFXOnConnected.Get()) v->SetActive(true);
}
