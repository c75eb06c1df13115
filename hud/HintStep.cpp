/*
 * Showing a step writes its message, shows the component and then sets up a highlight under the
 * nearest canvas. While it runs, updates rewrite the message after a language change and set the
 * highlight up again once the target has moved. Completion times count from the last
 * WaitForCompletion call.
 */
#include "hud/HintStep.h"

#include "hud/HintHighlight.h"
#include "core/localization/LocalizationService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

void HintStep::WaitForCompletion() { waitStartedAt_ = engine::Time::Current().GameTime(); }

float HintStep::WaitedFor() const { return engine::Time::Current().GameTime() - waitStartedAt_; }

void HintStep::ShowMessage() {
    ui::Text* label = messageLabel.Get();
    if (!label || messageKey.empty()) return;
    LocalizationService* service = LocalizationService::Instance();
    // Remembers the language of the written text, which OnUpdate compares with the current one.
    shownLanguage_ = service ? service->currentLanguageCode : std::string();
    label->SetText(TranslateOrKey(messageKey));
}

void HintStep::Show(bool skipAnimation) {
    ShowMessage();
    UIComponent::Show(skipAnimation);
    SetUpHighlight();
}

void HintStep::Hide(bool skipAnimation) {
    UIComponent::Hide(skipAnimation);
    // The highlight is a child of the canvas, not of the step, so it has to be hidden separately.
    if (HintHighlight* h = highlight.Get()) h->Hide(false);
}

ui::RectTransform* HintStep::CanvasArea() const {
    ui::Canvas* canvas = GetGameObject().GetComponentInParent<ui::Canvas>();
    return canvas ? canvas->GetGameObject().GetComponent<ui::RectTransform>() : nullptr;
}

void HintStep::SetUpHighlight() {
    if (!shouldDrawHighlight) return;
    ui::RectTransform* area = CanvasArea();
    if (!area) return;
    // Created on first need and reused by later calls, which only refresh its scale and place.
    if (!highlight) {
        highlight = GetEngine().Instantiate<HintHighlight>(HintHighlight::kTemplate, &area->GetTransform());
        if (!highlight) return;
        highlight->Init();
    }
    HintHighlight* h = highlight.Get();
    h->SetMinScalingRatio(minMobileHighlightScaleRatio);
    h->SetTargetScale(mobileHighlightScale);
    if (engine::GameObject* target = highlightTarget.Get()) {
        // Recorded so that OnUpdate can tell when the target has moved from here.
        highlightTargetPosition = target->GetTransform().Position();
        PlaceHighlightOn(*target, area);
    }
    // Hidden at once first, so that the animated show starts from the hidden state even if the
    // highlight was already up.
    h->Hide(true);
    h->Show(false);
}

void HintStep::PlaceHighlightOn(engine::GameObject& target, ui::RectTransform* area) {
    HintHighlight* h = highlight.Get();
    if (!h || !area) return;
    if (auto* rect = target.GetComponent<ui::RectTransform>()) {
        engine::Vector3 centre{};
        // A quarter of each of the four corners adds up to the centre, wherever the pivot lies: x
        // values 0, 0, 4, 4 give 2.
        for (const engine::Vector3& c : rect->GetWorldCorners()) centre = centre + c * 0.25f;
        h->GetTransform().SetPosition(centre);
        return;
    }
    render::Camera* camera = render::Camera::Main();
    ui::RectTransform* own = h->GetRectTransform();
    if (!camera || !own) return;
    const engine::Vector3 v = camera->WorldToViewportPoint(target.GetTransform().Position());
    const engine::Vector2 size = area->Size();
    // Viewport coordinates run from 0 to 1 from a corner, while the anchored position is counted
    // from the middle of the area. At width 800, v.x = 0.75 gives 600 - 400 = 200, and 0.5 gives
    // 0.
    own->SetAnchoredPosition({v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f});
}

void HintStep::OnUpdate() {
    UIComponent::OnUpdate();
    // The language changed while the step shows.
    if (LocalizationService* service = LocalizationService::Instance(); service && !messageKey.empty())
        if (service->currentLanguageCode != shownLanguage_) ShowMessage();
    if (!shouldDrawHighlight || !highlight) return;
    engine::GameObject* target = highlightTarget.Get();
    if (target && target->GetTransform().Position() != highlightTargetPosition) SetUpHighlight();
}
