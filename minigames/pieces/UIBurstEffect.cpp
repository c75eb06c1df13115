#include "minigames/pieces/UIBurstEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UITweens.h"

void UIBurstEffect::OnCreate() {
    image_ = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    if (auto* img = image_.Get()) alpha = img->GetAlpha();
}

void UIBurstEffect::OnEnable() {
    ui::Image* img = image_.Get();
    if (!img) return;
    if (fade_ && fade_->IsActive()) fade_->Kill(false);
    img->SetAlpha(alpha);
    fade_ = ui::FadeTo(img, 0, duration);
}

void UIBurstEffect::OnDisable() {
    if (fade_ && fade_->IsActive()) fade_->Kill(false);
    fade_.reset();
}
