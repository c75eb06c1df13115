/*
 * Adds a second step to the slide task: a successful slide lights the match, and the trigger then
 * carries the match over to light the candle. OnSlideSuccess opens that step through
 * isCandleFireActive, OnTriggerButton starts the carry and OnCandleFireCompleted ends it, with the
 * base class's trigger held back until then. isWaitingToCandleFire marks the carry and keeps the
 * base trigger to one call per carry, whether the match arrives or the panel closes first.
 */
#include "minigames/candle/CandleSlideTaskWidget.h"

#include <string>

#include "core/HapticsService.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

namespace {
constexpr const char* kPickMatch = "Sounds/SFX/Minigames/Mansion/SFX_MatchboxPickMatch";
constexpr const char* kSuccess = "Sounds/SFX/Minigames/Mansion/SFX_MatchboxSuccess";
constexpr const char* kTry = "Sounds/SFX/Minigames/Mansion/SFX_MatchboxTry";
constexpr const char* kIgnite = "Sounds/SFX/Minigames/Mansion/SFX_CandleIgnit";
constexpr float kCarrySeconds = 0.6f;
}  // namespace

// The two keywords exclude each other, so one is switched off as the other goes on. Working on the
// image's material instance lets match and candle differ.
void CandleSlideTaskWidget::SetOutline(ui::Image* image, bool on) {
    if (!image) return;
    render::Material& m = image->GetMaterialInstance();
    m.DisableKeyword(on ? UIOutline::kOff : UIOutline::kOn);
    m.EnableKeyword(on ? UIOutline::kOn : UIOutline::kOff);
    m.SetFloat(UIOutline::kThickness, on ? 4.0f : 0.0f);
    m.SetFloat(UIOutline::kHighlight, on ? 0.15f : 0.0f);
}

void CandleSlideTaskWidget::SetShown(engine::GameObject* g, bool shown) {
    if (g) g->SetActive(shown);
}

void CandleSlideTaskWidget::OnSetup() {
    SlideTaskWidget::OnSetup();
    if (auto* button = candleButton.Get()) {
        if (auto* image = button->GetGameObject().GetComponent<ui::Image>())
            candleImage = engine::Ref<ui::Image>(image);
    }
    if (auto* image = stickImage.Get()) image->GetMaterialInstance();
    if (auto* image = candleImage.Get()) image->GetMaterialInstance();
}

void CandleSlideTaskWidget::OnOpen() {
    SlideTaskWidget::OnOpen();
    SetShown(stickFire.Get(), false);
    SetShown(candleFire.Get(), false);
    if (auto* button = candleButton.Get()) button->interactable = false;
    isCandleFireActive = false;
    isWaitingToCandleFire = false;
    // The outline shows what to use next: the match at first, and the candle as well once the
    // slide succeeds.
    SetOutline(stickImage.Get(), true);
    SetOutline(candleImage.Get(), false);
}

void CandleSlideTaskWidget::OnCardSlideActive() {
    SlideTaskWidget::OnCardSlideActive();
    TaskSound::Play(kPickMatch);
}

void CandleSlideTaskWidget::OnSlideSuccess() {
    SlideTaskWidget::OnSlideSuccess();
    TaskSound::Play(kSuccess);
    SetShown(stickFire.Get(), true);
    isCandleFireActive = true;
    if (auto* button = candleButton.Get()) button->interactable = true;
    SetOutline(candleImage.Get(), true);
}

void CandleSlideTaskWidget::OnFailSlide(bool wasToSlow) {
    SlideTaskWidget::OnFailSlide(wasToSlow);
    SetPanelLabel(wasToSlow ? "minigame_card_slide_slow" : "minigame_card_slide_fast");
    // A random number completes the name, so a draw of 2 plays SFX_MatchboxTry2.
    TaskSound::Play(kTry + std::to_string(GetEngine().GetRandom().Range(1, 5)));
}

void CandleSlideTaskWidget::OnTriggerButton() {
    // Before a successful slide the trigger does nothing, and the base class does not hear of it.
    if (!isCandleFireActive) return;
    isWaitingToCandleFire = true;
    HUDCardSlide* match = slideElement.Get();
    engine::Transform* target = candleFireTarget.Get();
    // With nothing to carry or nowhere to go, the candle is lit at once so that the task can still
    // finish.
    if (!match || !target) {
        OnCandleFireCompleted();
        return;
    }
    engine::Ref<CandleSlideTaskWidget> self(this);
    // Keeps the match's current rotation, so only its position changes during the carry.
    match->MoveToSlidePosition(target->Position(), match->GetTransform().EulerAngles(), kCarrySeconds, [self] {
        if (auto* w = self.Get()) w->OnCandleFireCompleted();
    });
}

void CandleSlideTaskWidget::OnCandleFireCompleted() {
    // Closing clears this flag, so a carry that ends afterwards does nothing.
    if (!isWaitingToCandleFire) return;
    TaskSound::Play(kIgnite);
    SetShown(candleFire.Get(), true);
    // Cleared before the base trigger, so that OnClose would not trigger a second time if that
    // call closes the panel.
    isWaitingToCandleFire = false;
    SlideTaskWidget::OnTriggerButton();
}

void CandleSlideTaskWidget::OnClose() {
    SlideTaskWidget::OnClose();
    SetShown(stickFire.Get(), false);
    SetShown(candleFire.Get(), false);
    // Closing during the carry still lights the candle.
    if (isWaitingToCandleFire) SlideTaskWidget::OnTriggerButton();
    isWaitingToCandleFire = false;
    if (auto* button = candleButton.Get()) button->interactable = false;
    isCandleFireActive = false;
    SetOutline(candleImage.Get(), false);
}
