/*
 * Runs the pack graphic through two states: a floating loop with sound, started by Show, and a
 * burst, started by AnimateOpening. The burst is one sequence whose times are fractions of the
 * given duration; towards its end it stops the loop sound, hides the graphic and restores scale
 * and opacity for the next Show. The fill amount is kept in a field and copied to the material.
 * Disabling or destroying the component also stops the loop sound.
 */
#include "meta/HUDShopOpeningPack.h"

#include "core/audio/AudioManager.h"
#include "ui/Layout.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

void HUDShopOpeningPack::OnInit() {
    UIComponent::OnInit();
    if (!packRectTransform) packRectTransform = GetGameObject().GetComponent<ui::RectTransform>();
    if (!packImage) packImage = layout::FindImage(GetTransform(), "ChestButton");
    if (uiFillMaterialReference) {
        // Colour and fill are written to this copy, so other users of the shared material keep
        // their look.
        fillMaterialClone = uiFillMaterialReference->Instance();
        fillMaterialClone->SetColor(FILL_COLOR, fillColor);
        if (ui::Image* image = packImage.Get()) image->SetMaterial(fillMaterialClone);
    }
}

void HUDShopOpeningPack::SetFill(float amount) {
    // Stored even without a material, because the opening tween reads its start value from here.
    fillAmount = amount;
    if (fillMaterialClone) fillMaterialClone->SetFloat(FILL_AMOUNT_SHADER, amount);
}

void HUDShopOpeningPack::SetEffects(bool active) {
    for (auto* vfx : {packOpeningVFX.Get(), packExplosionOpeningFrontVFX.Get(), packExplosionOpeningBackVFX.Get()})
        if (vfx) vfx->SetActive(active);
}

void HUDShopOpeningPack::Show(bool skipAnimation) {
    UIComponent::Show(skipAnimation);
    SetFill(0);
    PlayLoopAnimation();
    PlayLoopSound(true);
    SetEffects(false);
}

void HUDShopOpeningPack::PlayLoopAnimation() {
    if (loopAnimationTween && loopAnimationTween->IsActive()) loopAnimationTween->Kill();
    ui::RectTransform* rt = packRectTransform.Get();
    if (!rt) return;
    engine::Vector3 p = rt->LocalPosition();
    // Each start resets the height, as a killed tween can leave it anywhere between 15 and 7; a
    // full float down and back takes 6 seconds.
    p.y = 15;
    rt->SetLocalPosition(p);
    auto t = tween::LocalMoveY(rt, 7, 3);
    t->SetEase(tween::Ease::InOutSine);
    t->SetLoops(-1, tween::LoopType::Yoyo);
    loopAnimationTween = t;
}

void HUDShopOpeningPack::PlayLoopSound(bool play) {
    AudioManager* audio = Singleton<AudioManager>::HasInstance() ? AudioManager::Instance() : nullptr;
    if (play) {
        // The old source is stopped first; otherwise a second Show would lose the reference to it
        // and it would play on.
        if (audio && loopSoundAudioSource) audio->Stop(loopSoundAudioSource.Get());
        loopSoundAudioSource = audio ? audio->PlayLooping(LOOP_SOUND_PATH, AudioType::Effect, 0.6f) : nullptr;
        return;
    }
    if (!loopSoundAudioSource) return;
    // Stopping already releases the source, so there is nothing left to fade.
    if (audio) audio->Stop(loopSoundAudioSource.Get());
    loopSoundAudioSource = nullptr;
}

void HUDShopOpeningPack::AnimateOpening(float d) {
    if (loopAnimationTween && loopAnimationTween->IsActive()) loopAnimationTween->Kill();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(CHEST_OPEN_SOUND_PATCH, AudioType::Effect, 1);
    SetEffects(true);
    ui::RectTransform* rt = packRectTransform.Get();
    if (!rt) return;
    // Taken before the tweens touch the scale, so the last callback can put it back.
    const engine::Vector3 rest = rt->LocalScale();
    SetFill(0);
    engine::Ref<HUDShopOpeningPack> self(this);
    auto seq = tween::NewSequence();
    seq->Insert(0, tween::LocalScale(rt, 1.6f, 0.78f * d));
    auto shake = tween::ShakeRotation(rt, 0.85f * d, {0, 0, 15}, 40, 17, false);
    shake->SetEase(tween::Ease::OutBack);
    seq->Insert(0, shake);
    auto fill = tween::To<float>([self] { return self.Get() ? self.Get()->fillAmount : 0.0f; },
                                 [self](float v) {
                                     if (HUDShopOpeningPack* p = self.Get()) p->SetFill(v);
                                 },
                                 0.15f, 0.8f * d);
    fill->SetEase(tween::Ease::OutQuad);
    seq->Insert(0, fill);
    auto grow = tween::LocalScale(rt, 15.0f, 0.18f * d);
    grow->SetEase(tween::Ease::InExpo);
    // With a duration of 2 seconds, the final growth runs from 1.44 to 1.8 and the fade from 1.44
    // to 1.7; hiding comes at 1.8.
    seq->Insert(0.72f * d, grow);
    if (ui::CanvasGroup* group = GetCanvasGroup()) {
        auto fade = tween::ToOf<float>(
            group, [](ui::CanvasGroup& g) { return g.GetAlpha(); }, [](ui::CanvasGroup& g, float v) { g.SetAlpha(v); },
            0.0f, 0.13f * d);
        fade->SetEase(tween::Ease::InExpo);
        seq->Insert(0.72f * d, fade);
    }
    seq->InsertCallback(0.68f * d, [self] {
        HUDShopOpeningPack* p = self.Get();
        if (!p) return;
        if (AudioManager* audio = AudioManager::Instance()) audio->Play(CHEST_FADE_SOUND_PATCH, AudioType::Effect, 1);
        p->PlayLoopSound(false);
    });
    seq->InsertCallback(0.9f * d, [self, rest] {
        HUDShopOpeningPack* p = self.Get();
        if (!p) return;
        // Hidden before the scale and opacity are restored, so the pack does not flash up again at
        // full opacity.
        p->Hide(true);
        if (ui::RectTransform* r = p->packRectTransform.Get()) r->SetLocalScale(rest);
        if (ui::CanvasGroup* g = p->GetCanvasGroup()) g->SetAlpha(1);
    });
    openingSequence = seq;
}

void HUDShopOpeningPack::OnDisable() {
    UIComponent::OnDisable();
    PlayLoopSound(false);
}

void HUDShopOpeningPack::OnDestroy() {
    // Does nothing if OnDisable has already cleared the source.
    PlayLoopSound(false);
    UIComponent::OnDestroy();
}
