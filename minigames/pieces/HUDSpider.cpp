/*
 * Moves a spider down frame by frame and reacts when its web is cut. Until then it descends at
 * movementSpeed; OnWebCutted switches to fallingSpeed, scores and plays a wriggle that holds the
 * spider still until it ends. Leaving the bounds raises onDestroy, drops the web and releases the
 * spider. OnInit must run before each use, because Reset leaves movement off.
 */
#include "minigames/pieces/HUDSpider.h"

#include "minigames/pieces/HUDSpiderWeb.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "tasks/TaskSound.h"

void HUDSpider::OnCreate() {
    highligter = engine::Ref<ImageHighligter>(GetGameObject().GetComponent<ImageHighligter>());
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
}

void HUDSpider::OnInit() {
    if (auto* h = highligter.Get()) h->HighlightImage(highlight);
    canMove = true;
    currentSpeedValue = movementSpeed;
    GetTransform().SetLocalEulerAngles({0, 0, 0});
}

void HUDSpider::SetWebReference(HUDSpiderWeb& web) {
    // Detaches from an earlier web first, otherwise cutting that one would still make this spider
    // fall.
    ClearWebReference();
    webReference = engine::Ref<HUDSpiderWeb>(&web);
    // The listener holds a checked reference instead of a raw this, so a cut reported after the
    // spider is gone does nothing.
    engine::Ref<HUDSpider> self(this);
    webCutListener_ = web.onCutted.Add([self](HUDSpiderWeb& w) {
        if (auto* s = self.Get()) s->OnWebCutted(w);
    });
}

void HUDSpider::ClearWebReference() {
    auto* web = webReference.Get();
    if (!web) {
        webReference.Reset();
        return;
    }
    web->onCutted.Remove(webCutListener_);
    webReference.Reset();
}

bool HUDSpider::IsOutOfBounds() const {
    const auto* rt = rectTransform.Get();
    const auto* c = container.Get();
    if (!rt) return false;
    const float half = c ? c->GetRect().height / 2 : 0;
    // With a container 800 high and an offset of 50, the spider is out below y = -450. Without a
    // container the offset alone counts.
    return rt->AnchoredPosition().y < -(verticalDestroyOffset + half);
}

void HUDSpider::ReleaseSpider() {
    engine::Ref<HUDSpider> self(this);
    Release();
    // Release may end this object's life, so the reference is checked before the event touches it.
    if (self.Get()) onReleased.Raise(*this);
}

void HUDSpider::OnUpdate() {
    if (!canMove) return;
    auto* rt = rectTransform.Get();
    if (!rt) return;
    auto p = rt->AnchoredPosition();
    p.y -= currentSpeedValue * GetEngine().GetTime().DeltaTime();
    rt->SetAnchoredPosition(p);
    // Raised before the bounds check, so listeners also get the final position.
    onMovement.Raise(*this);
    if (!IsOutOfBounds()) return;
    // Cleared first so that later updates do not repeat the exit. onDestroy comes before the
    // release, while the spider is still in use.
    canMove = false;
    onDestroy.Raise(*this);
    ClearWebReference();
    ReleaseSpider();
}

void HUDSpider::OnWebCutted(HUDSpiderWeb&) {
    // Takes effect after the wriggle, since AnimateSpider turns movement off until its sequence
    // completes.
    currentSpeedValue = fallingSpeed;
    ClearWebReference();
    ScoreSpider();
    if (rotationSequence && rotationSequence->IsActive()) rotationSequence->Kill(false);
    rotationSequence.reset();
    AnimateSpider();
}

void HUDSpider::ScoreSpider() {
    TaskSound::Play(std::string(kScoreSoundFolder) + scoreSFX);
    onScored.Raise(*this);
}

void HUDSpider::AnimateSpider() {
    canMove = false;
    auto seq = tween::NewSequence();
    auto* t = &GetTransform();
    // Five turns of 0.125 s, 0.625 s in all: with 45 degrees it swings 45, -45, 45, -45 and ends
    // upright.
    for (float z : {rotationValue, -rotationValue, rotationValue, -rotationValue, 0.0f})
        seq->Append(tween::LocalRotate(t, {0, 0, z}, 0.125f));
    engine::Ref<HUDSpider> self(this);
    seq->OnComplete([self] {
        if (auto* s = self.Get()) s->canMove = true;
    });
    rotationSequence = seq;
}

void HUDSpider::TryKillRotationSequence() {
    // Kill(false) stops without completing, so the spider keeps its current tilt; OnInit
    // straightens it for the next use.
    if (rotationSequence && rotationSequence->IsActive()) rotationSequence->Kill(false);
    rotationSequence.reset();
}

void HUDSpider::OnDisable() {
    ClearWebReference();
    TryKillRotationSequence();
}

void HUDSpider::Reset() {
    ClearWebReference();
    TryKillRotationSequence();
    canMove = false;
}
