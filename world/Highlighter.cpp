#include "world/Highlighter.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tweens.h"

Highlighter::~Highlighter() = default;

void Highlighter::OnStart() {
    if (!initialised_) Init();
}

void Highlighter::Init() {
    initialised_ = true;
    renderer_ = GetGameObject().GetComponent<render::Renderer>();
    block_ = std::make_unique<render::MaterialPropertyBlock>();
    auto* r = renderer_.Get();
    if (!r) return;
    r->GetPropertyBlock(*block_);
    block_->SetFloat(kBorderThickness, 0);
    block_->SetFloat(kBorderIntensity, 0);
    block_->SetFloat(kHighlightValue, 0);
    block_->SetColor(kBorderColor, highlightColor);
    r->SetPropertyBlock(*block_);
}

float Highlighter::BlockFloat(const char* name) const { return block_ ? block_->GetFloat(name) : 0; }

void Highlighter::Write(const char* name, float value) {
    auto* r = renderer_.Get();
    if (!r || !block_) return;
    r->GetPropertyBlock(*block_);
    block_->SetFloat(name, value);
    r->SetPropertyBlock(*block_);
}

void Highlighter::OnTriggerBorderHighlight(bool on) { on ? BorderHandler(borderThickness, 1) : BorderHandler(0, 0); }

void Highlighter::OnTriggerFillHighlight(bool on) { FillHandler(on ? highlightValue : 0); }

void Highlighter::BorderHandler(float thicknessValue, float intensityValue) {
    if (borderAnimation_) borderAnimation_->Kill(false);
    borderAnimation_.reset();
    if (!renderer_ || !block_) return;
    engine::Ref<Highlighter> self(this);
    auto getter = [self](const char* name) { return [self, name] { return self ? self->BlockFloat(name) : 0.0f; }; };
    auto setter = [self](const char* name) {
        return [self, name](const float& v) {
            if (self) self->Write(name, v);
        };
    };
    auto seq = tween::NewSequence();
    seq->Join(tween::To<float>(getter(kBorderThickness), setter(kBorderThickness), thicknessValue, kAnimationSeconds));
    seq->Join(tween::To<float>(getter(kBorderIntensity), setter(kBorderIntensity), intensityValue, kAnimationSeconds));
    borderAnimation_ = seq;
}

void Highlighter::FillHandler(float value) {
    if (fillAnimation_) fillAnimation_->Kill(false);
    fillAnimation_.reset();
    if (!renderer_ || !block_) return;
    engine::Ref<Highlighter> self(this);
    fillAnimation_ = tween::To<float>([self] { return self ? self->BlockFloat(kHighlightValue) : 0.0f; },
                                      [self](const float& v) {
                                          if (self) self->Write(kHighlightValue, v);
                                      },
                                      value, kAnimationSeconds);
}

void Highlighter::SetSprite(const std::shared_ptr<render::Sprite>& sprite) {
    auto* r = renderer_.Get();
    if (!r || !block_ || !sprite) return;
    r->GetPropertyBlock(*block_);
    block_->SetTexture(kMainTex, sprite->GetTexture());
    r->SetPropertyBlock(*block_);
}

void Highlighter::OnDestroy() {
    if (borderAnimation_) borderAnimation_->Kill(false);
    borderAnimation_.reset();
}
