#include "minigames/satellite/CrashedSateliteScrew.h"

#include "core/HapticsService.h"
#include "core/TransformExtensions.h"
#include "minigames/satellite/SatelliteFade.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskSound.h"

void CrashedSateliteScrew::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    auto* hold = GetGameObject().GetComponent<ButtonHoldHelper>();
    holdComponent = engine::Ref<ButtonHoldHelper>(hold);
    engine::Ref<CrashedSateliteScrew> self(this);
    if (hold) {
        startListener_ = hold->onStartHold.AddListener([self] {
            if (auto* s = self.Get()) s->OnStartHold();
        });
        holdListener_ = hold->onHold.AddListener([self] {
            if (auto* s = self.Get()) s->OnHold();
        });
        releaseListener_ = hold->onHoldRelease.AddListener([self] {
            if (auto* s = self.Get()) s->OnHoldRelease();
        });
    }
    if (auto* sprite = TransformExtensions::FindRecursive(&GetTransform(), "ScrewSprite")) {
        screw = engine::Ref<GraphicFader>(sprite->GetGameObject().GetComponent<GraphicFader>());
        if (auto* h = sprite->GetGameObject().GetComponent<ImageHighligter>()) {
            h->Initialize();
            highlighterComponent = engine::Ref<ImageHighligter>(h);
        }
        initialScrewRotation = sprite->LocalEulerAngles();
    }
}

void CrashedSateliteScrew::OnDestroy() {
    if (auto* hold = holdComponent.Get()) {
        hold->onStartHold.RemoveListener(startListener_);
        hold->onHold.RemoveListener(holdListener_);
        hold->onHoldRelease.RemoveListener(releaseListener_);
    }
    TryKillUnScrewingLoop();
}

void CrashedSateliteScrew::OnStartHold() {
    if (!canScrew) return;
    PlayUnScrewingLoop();
    onStartScrew.Raise(*this);
    PlayHaptic(haptics::HapticType::LightImpact);
}

void CrashedSateliteScrew::OnHold() {
    if (!canScrew) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    if (auto* fader = screw.Get()) {
        auto& t = fader->GetTransform();
        auto e = t.LocalEulerAngles();
        e.z -= dt * screwRotationStep;
        t.SetLocalEulerAngles(e);
    }
    screwProgress += dt;
    if (screwProgress < timeToUnscrew) {
        onScrew.Raise(*this);
        return;
    }
    TryKillUnScrewingLoop();
    TaskSound::Play(kDropSound);
    onScrewComplete.Raise(*this);
}

void CrashedSateliteScrew::OnHoldRelease() {
    if (!canScrew) return;
    TryKillUnScrewingLoop();
    if (screwProgress < timeToUnscrew) screwProgress = 0;
    onReleaseScrew.Raise(*this);
}

void CrashedSateliteScrew::ResetScrew() {
    screwProgress = 0;
    canScrew = false;
    GetGameObject().SetActive(true);
    if (auto* fader = screw.Get()) {
        fader->TryKillImageFade();
        if (fader->graficReference.Get()) fader->graficReference->SetAlpha(1);
        fader->GetTransform().SetLocalEulerAngles(initialScrewRotation);
    }
    Highlight(false);
}

void CrashedSateliteScrew::Highlight(bool on) {
    if (auto* h = highlighterComponent.Get()) h->HighlightImage(on);
}

void CrashedSateliteScrew::FadeOut() {
    auto* fader = screw.Get();
    if (!fader) {
        GetGameObject().SetActive(false);
        return;
    }
    engine::Ref<CrashedSateliteScrew> self(this);
    SatelliteFade::FadeOut(*fader, [self] {
        if (auto* s = self.Get()) s->GetGameObject().SetActive(false);
    });
}

void CrashedSateliteScrew::PlayUnScrewingLoop() {
    TryKillUnScrewingLoop();
    unScrewingLoop = TaskSound::PlayLooping(kTurnLoop);
}

void CrashedSateliteScrew::TryKillUnScrewingLoop() { TaskSound::Stop(unScrewingLoop); }
