/*
 * Places vitals rows at marker positions and holds one looping sound between Show and Hide. The
 * markers are read once in OnInit and looked up by row index. Every way out, whether hiding,
 * disabling or destroying, goes through TryKillSFXLoop, which may run repeatedly because it clears
 * loopSource.
 */
#include "world/CrystalBallVitalsWidget.h"

#include "core/audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "world/HUDVitalsEntry.h"

void CrystalBallVitalsWidget::OnInit() {
    // Filled before the base initialisation, so the markers are ready for any row placed from then
    // on.
    positions.clear();
    if (auto* container = positionsContainer.Get())
        for (int i = 0; i < container->ChildCount(); ++i)
            positions.emplace_back(container->GetChild(i)->GetGameObject().GetComponent<ui::RectTransform>());
    VitalsMachineWidget::OnInit();
}

void CrystalBallVitalsWidget::PlaceNewEntry(HUDVitalsEntry& entry, size_t index) {
    // A row beyond the last marker keeps the position it has: with 10 markers, index 10 is left
    // alone.
    if (index >= positions.size()) return;
    if (auto* at = positions[index].Get()) entry.SetAnchoredPosition(at->AnchoredPosition());
}

void CrystalBallVitalsWidget::Show(bool skipAnimation) {
    VitalsMachineWidget::Show(skipAnimation);
    // A running loop starts again from its beginning.
    TryKillSFXLoop();
    if (!Singleton<AudioManager>::HasInstance()) return;
    if (auto* audio = AudioManager::Instance()) loopSource = audio->PlayLooping(LOOP_SFX, AudioType::Effect, 1.0f);
}

void CrystalBallVitalsWidget::Hide(bool skipAnimation) {
    VitalsMachineWidget::Hide(skipAnimation);
    TryKillSFXLoop();
}

void CrystalBallVitalsWidget::TryKillSFXLoop() {
    if (auto* source = loopSource.Get())
        if (Singleton<AudioManager>::HasInstance())
            if (auto* audio = AudioManager::Instance()) audio->Stop(source);
    // Dropped even when the audio manager is gone, so no stale source is stopped later.
    loopSource.Reset();
}

void CrystalBallVitalsWidget::OnDisable() { TryKillSFXLoop(); }

void CrystalBallVitalsWidget::OnDestroy() {
    VitalsMachineWidget::OnDestroy();
    TryKillSFXLoop();
}
