/*
 * Raises an ink level one drop step at a time and tells listeners about progress and completion.
 * OnSetup has to run first, because the reset and the full check read the end positions it works
 * out. OnDropInk then drives the rest: a level that is still short goes through FillWell, a full
 * one sets isFilled and ends the sound. How much ink there is lives only in the level's own
 * anchored y.
 */
#include "minigames/pieces/HUDInkWell.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "minigames/pieces/HUDInkFiller.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskSound.h"

namespace {
constexpr const char* kSoundFolder = "Sounds/SFX/Minigames/Mansion/";
}

void HUDInkWell::OnSetup() {
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    // inkFiller is the rect of the rising level, not the bottle; its x is kept in both end
    // positions so that filling moves it only vertically.
    ui::RectTransform* level = inkFiller.Get();
    const float x = level ? level->AnchoredPosition().x : 0.0f;
    filledPosition = {x, filledYPos};
    emptyPosition = {x, emptyYPos};
    if (level) level->SetAnchoredPosition(emptyPosition);
}

void HUDInkWell::ResetInkWell() {
    isFilled = false;
    if (auto* level = inkFiller.Get()) level->SetAnchoredPosition(emptyPosition);
    onFilling_.Clear();
}

float HUDInkWell::LevelY() const {
    const ui::RectTransform* level = inkFiller.Get();
    return level ? level->AnchoredPosition().y : emptyYPos;
}

float HUDInkWell::GetNormalizedFillProgress() const {
    // Equal ends would divide by zero, so that case is a plain full or empty. With ends at -50 and
    // 50, a level at 0 gives 0.5.
    if (filledYPos == emptyYPos) return LevelY() >= filledYPos ? 1.0f : 0.0f;
    return std::clamp((LevelY() - emptyYPos) / (filledYPos - emptyYPos), 0.0f, 1.0f);
}

bool HUDInkWell::IsFull() const { return filledPosition.y - LevelY() <= 0; }

bool HUDInkWell::IsInFillArea(const HUDInkFiller* filler) const {
    const ui::RectTransform* bottle = filler ? filler->GetRectTransform() : nullptr;
    const ui::RectTransform* self = rectTransform.Get();
    const ui::RectTransform* area = startFillArea.Get();
    if (!bottle || !self || !area) return false;
    // The bottle's offset from the well is tested against the area's rectangle, edges included. An
    // area at (0, 100) sized 80 by 40 accepts x from -40 to 40 and y from 80 to 120.
    const engine::Vector2 d = bottle->AnchoredPosition() - self->AnchoredPosition();
    const engine::Vector2 a = area->AnchoredPosition();
    const engine::Vector2 half = area->Size() * 0.5f;
    return a.x - half.x <= d.x && d.x <= a.x + half.x && a.y - half.y <= d.y && d.y <= a.y + half.y;
}

void HUDInkWell::FillWell() {
    if (ui::RectTransform* level = inkFiller.Get()) {
        const engine::Vector2 p = level->AnchoredPosition();
        level->SetAnchoredPosition({p.x, p.y + fillSpeed * GetEngine().GetTime().DeltaTime()});
    }
    onFilling_.Raise(*this);
}

void HUDInkWell::OnDropInk() {
    if (IsFull()) {
        isFilled = true;
        onFilled_.Raise(*this);
        StopFillSound();
        return;
    }
    FillWell();
    // This runs on every drop step, so the sound is started only when the previous one is no
    // longer playing.
    if (!TaskSound::IsPlaying(fillSFXSource) && !pourInkSFX.empty()) {
        fillSFXSource.Reset();
        if (auto* sound = AudioManager::Instance())
            fillSFXSource =
                engine::Ref<audio::AudioSource>(sound->Play(kSoundFolder + pourInkSFX, AudioType::Effect, 1));
    }
}

void HUDInkWell::StopFillSound() { TaskSound::Stop(fillSFXSource); }
