/*
 * Animates a scanner with two independent tweens, one for the laser's fill and one for the head's
 * movement, plus a looping sound. StartScan and StopScan first end whatever is running, so they
 * can follow each other at any moment. Each tween is held in a field that is emptied when the
 * tween is killed, and disabling the component ends both tweens and the sound.
 */
#include "minigames/pieces/HUDLavaScaner.h"

#include "core/TransformExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

namespace {
constexpr float kLaserTime = 0.25f;
}

// The tween clears its field when killed, unless the field holds another tween by then.
void HUDLavaScaner::ClearOnKill(const tween::TweenPtr& t, tween::TweenPtr HUDLavaScaner::*field) {
    engine::Ref<HUDLavaScaner> self(this);
    // The raw pointer is only compared, never dereferenced. It lets a late kill callback from an
    // old tween leave a newer one in the same field alone.
    tween::Tween* raw = t.get();
    t->OnKill([self, raw, field] {
        HUDLavaScaner* s = self.Get();
        if (s && (s->*field).get() == raw) (s->*field).reset();
    });
}

void HUDLavaScaner::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    scanerRect = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    if (auto* rt = scanerRect.Get()) scanerInitialPosition = rt->AnchoredPosition();
    if (engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), "LaserOn")) {
        scanLaserImage = engine::Ref<ui::Image>(t->GetGameObject().GetComponent<ui::Image>());
        if (auto* laser = scanLaserImage.Get()) {
            laser->type = ui::Image::Type::Filled;
            laser->fillMethod = ui::Image::FillMethod::Horizontal;
        }
    }
}

void HUDLavaScaner::OnDisable() {
    TryKillScanLaser();
    TryKillScanerMovement();
    TryKillScanLoop();
}

void HUDLavaScaner::TryKillScanLoop() { TaskSound::Stop(scaningLoop); }

void HUDLavaScaner::RestartLoop() {
    TryKillScanLoop();
    scaningLoop = TaskSound::PlayLooping(SCANING);
}

void HUDLavaScaner::TryKillScanLaser() {
    // The local copy keeps the tween alive during the kill, and the field is emptied beforehand so
    // that the kill callback finds nothing left to clear.
    auto t = scanLaser;
    scanLaser.reset();
    if (t && t->IsActive()) t->Kill(false);
}

void HUDLavaScaner::TryKillScanerMovement() {
    auto t = scanMovement;
    scanMovement.reset();
    if (t && t->IsActive()) t->Kill(false);
}

void HUDLavaScaner::StartScan() {
    RestartLoop();
    // A shrink left over from StopScan has to end before the laser is shown, or its completion
    // would hide the laser in the middle of the new scan.
    TryKillScanLaser();
    if (auto* laser = scanLaserImage.Get()) {
        laser->GetGameObject().SetActive(true);
        laser->fillOrigin = ui::Image::OriginLeft;
        laser->SetFillAmount(0);
        scanLaser = ui::FillAmountTo(laser, 1, kLaserTime);
        ClearOnKill(scanLaser, &HUDLavaScaner::scanLaser);
    }
    TryKillScanerMovement();
    if (auto* rt = scanerRect.Get()) {
        // The sweep starts from where the head is now, not from its initial position. With the
        // default distance, a head at y 50 moves to -87 and back.
        const engine::Vector2 start = rt->AnchoredPosition();
        scanMovement = ui::AnchorPosTo(rt, {start.x, start.y - scanerUpDownDistance}, scanerUpDownDuration);
        scanMovement->SetEase(tween::Ease::Linear);
        // Loops without end, one duration down and one back up, so the movement stops only when it
        // is killed.
        scanMovement->SetLoops(-1, tween::LoopType::Yoyo);
        ClearOnKill(scanMovement, &HUDLavaScaner::scanMovement);
    }
}

void HUDLavaScaner::StopScan() {
    TryKillScanLoop();
    TryKillScanLaser();
    TryKillScanerMovement();
    ui::Image* laser = scanLaserImage.Get();
    if (!laser) return;
    laser->fillOrigin = ui::Image::OriginRight;
    // Starts from a full laser even if the growing tween was cut short. The right-hand origin
    // keeps that edge fixed, so the laser's left end is the one that moves.
    laser->SetFillAmount(1);
    engine::Ref<ui::Image> ref(laser);
    scanLaser = ui::FillAmountTo(laser, 0, kLaserTime);
    scanLaser->OnComplete([ref] {
        // The laser object is switched off only once the shrink has finished, so that the
        // animation stays visible.
        if (auto* l = ref.Get()) l->GetGameObject().SetActive(false);
    });
    ClearOnKill(scanLaser, &HUDLavaScaner::scanLaser);
}

void HUDLavaScaner::ScanerOn() {
    RestartLoop();
    if (auto* laser = scanLaserImage.Get()) {
        laser->GetGameObject().SetActive(true);
        laser->SetFillAmount(1);
    }
}

void HUDLavaScaner::ResetScanner() {
    if (auto* laser = scanLaserImage.Get()) {
        laser->SetFillAmount(0);
        laser->GetGameObject().SetActive(false);
    }
    ResetScannerPosition();
}

void HUDLavaScaner::ResetScannerPosition() {
    // StopScan leaves the head where the sweep was cut off; this is what brings it back to the
    // position read in Initialize.
    if (auto* rt = scanerRect.Get()) rt->SetAnchoredPosition(scanerInitialPosition);
}
