/*
 * Drives the bar from an elapsed-time counter. Play, Stop and OnUpdate change the state, then call
 * Place, which hides the bar or moves it to SweepPosition.
 */
#include "ui/effects/UIShineEffect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void UIShineEffect::OnInit() {
    UIComponent::OnInit();
    if (engine::Transform* t = GetTransform().Find("Shine")) bar = dynamic_cast<ui::RectTransform*>(t);
    Place();
}

void UIShineEffect::Play() {
    if (playing_) return;
    playing_ = true;
    elapsed_ = 0;
    Place();
}

void UIShineEffect::Stop() {
    playing_ = false;
    elapsed_ = 0;
    Place();
}

float UIShineEffect::SweepPosition() const {
    // A sweep time of zero or less counts as stopped, which also keeps it out of the division
    // below.
    if (!playing_ || sweepSeconds <= 0) return -1;
    const float period = sweepSeconds + std::max(0.0f, pauseSeconds);
    // With the default 0.6 and 1.4 the period is 2 s: at 2.3 s, t is 0.3 and the result 0.5,
    // mid-sweep.
    const float t = std::fmod(elapsed_, period);
    return t <= sweepSeconds ? t / sweepSeconds : -1;
}

void UIShineEffect::OnUpdate() {
    UIComponent::OnUpdate();
    if (!playing_) return;
    elapsed_ += engine::Time::Current().DeltaTime();
    Place();
}

void UIShineEffect::Place() {
    ui::RectTransform* b = bar.Get();
    if (!b) return;
    const float at = SweepPosition();
    b->GetGameObject().SetActive(at >= 0);
    if (at < 0) return;
    ui::RectTransform* own = GetRectTransform();
    const float width = own ? own->GetRect().width : 0;
    // Measured from the middle: 0.25 across a width of 200 gives -50.
    b->SetAnchoredPosition({(at - 0.5f) * width, b->AnchoredPosition().y});
}
