/*
 * Turns the card's callbacks into a pass or fail by time. The start of a swipe stamps
 * slideStartTime, OnUpdate keeps deltaTime current while the card is at the end of the track, and
 * lifting the finger makes CheckSlideTime compare it with the two limits. A good swipe only locks
 * the card; the task itself completes in OnTriggerButton. The listeners added in OnSetup come off
 * in OnDestroy, and bound_ records whether there are any to remove.
 */
#include "tasks/slide/SlideTaskWidget.h"

#include "core/HapticsService.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "tasks/LocalizedPanelText.h"

void SlideTaskWidget::OnSetup() {
    LocalTaskWidget::OnSetup();
    HUDCardSlide* card = slideElement.Get();
    if (!card) return;
    engine::Ref<SlideTaskWidget> self(this);
    card->OnCardSlideActive.push_back([self] {
        if (auto* w = self.Get()) w->OnCardSlideActive();
    });
    card->OnCardSlideStart.push_back([self] {
        if (auto* w = self.Get()) w->OnCardSlideStart();
    });
    card->OnCardSlideEnds.push_back([self] {
        if (auto* w = self.Get()) w->CheckSlideTime();
    });
    bound_ = true;
}

void SlideTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    if (!bound_) return;
    if (HUDCardSlide* card = slideElement.Get()) {
        // The widget's three listeners are the last it added.
        for (auto* list : {&card->OnCardSlideActive, &card->OnCardSlideStart, &card->OnCardSlideEnds})
            if (!list->empty()) list->pop_back();
    }
    bound_ = false;
}

void SlideTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    wasComplete = false;
    if (HUDCardSlide* card = slideElement.Get()) {
        card->ResetToIdlePosition(true);
        // OnSlideSuccess clears canDrag, so a reopened panel has to set it again.
        card->canDrag = true;
    }
}

void SlideTaskWidget::OnClose() {
    LocalTaskWidget::OnClose();
    wasComplete = false;
}

void SlideTaskWidget::OnCardSlideActive() { PlayHaptic(haptics::HapticType::LightImpact); }

void SlideTaskWidget::OnCardSlideStart() {
    slideStartTime = Now();
    deltaTime = 0;
    wasComplete = false;
}

void SlideTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    HUDCardSlide* card = slideElement.Get();
    // deltaTime stays 0 until the card is at the end, then grows until the finger lifts, so
    // waiting there counts too: start at 10.0 s, lift at 10.8 s, and it is about 0.8.
    if (card && card->FillAmount() >= 1 && !wasComplete) deltaTime = Now() - slideStartTime;
}

void SlideTaskWidget::CheckSlideTime() {
    // A swipe that never got to the end still has deltaTime 0 and fails as too short. The limits
    // themselves pass.
    if (deltaTime < minTimeToSlide)
        OnFailSlide(false);
    else if (deltaTime > maxTimeToSlide)
        OnFailSlide(true);
    else
        OnSlideSuccess();
}

void SlideTaskWidget::OnSlideSuccess() {
    if (HUDCardSlide* card = slideElement.Get()) card->canDrag = false;
    PlayHaptic(haptics::HapticType::MediumImpact);
}

void SlideTaskWidget::OnFailSlide(bool) {
    if (HUDCardSlide* card = slideElement.Get()) card->ResetToSlidePosition(nullptr);
    wasComplete = false;
    PlayHaptic(haptics::HapticType::Failure);
}

void SlideTaskWidget::OnTriggerButton() {
    wasComplete = true;
    CompletedTask();
    PlayHaptic(haptics::HapticType::LightImpact);
}

void SlideTaskWidget::SetPanelLabel(const std::string& message) {
    ui::Text* label = panelLabel.Get();
    if (!label) return;
    LocalizedTextExtensions::UpdateLocalizedFontMaterial(*label, FontTargetType::DefaultUI,
                                                         FontMaterialType::PrincipalColorStroke);
    // A label with a LocalizedPanelText gets the message through it; any other label is translated
    // here, or shows the raw message when there is no localization service.
    if (auto* localized = label->GetGameObject().GetComponent<LocalizedPanelText>()) {
        localized->Set(message);
        return;
    }
    auto* l = LocalizationService::Instance();
    label->SetText(l ? l->Translate(message) : message);
}
