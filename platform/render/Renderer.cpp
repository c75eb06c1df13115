#include "platform/render/Renderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace render {

Material& Renderer::GetMaterial() {
    if (!ownMaterial_) {
        material_ = material_ ? material_->Instance() : std::make_shared<Material>("Default", "Default (Instance)");
        ownMaterial_ = true;
    }
    return *material_;
}

PropertyBag Renderer::EffectiveProperties() const {
    PropertyBag bag;
    if (material_) bag = *material_;
    bag.MergeFrom(block_);
    return bag;
}

engine::Color Renderer::Tinted(engine::Color base) const {
    engine::Color tint = engine::Color::White();
    float alpha = 1.0f;
    if (block_.HasProperty("_Color")) tint = block_.GetColor("_Color");
    else if (material_ && material_->HasProperty("_Color")) tint = material_->GetColor("_Color");
    if (block_.HasProperty("_Alpha")) alpha = block_.GetFloat("_Alpha", 1.0f);
    else if (material_ && material_->HasProperty("_Alpha")) alpha = material_->GetFloat("_Alpha", 1.0f);
    engine::Color c = base * tint;
    c.a *= alpha;
    return c;
}

int Renderer::CullingLayer() const { return GetGameObject().Layer(); }

engine::Vector3 Renderer::SortPosition() const { return GetTransform().Position(); }

void Renderer::OnEnable() { GetEngine().Slot<RenderRegistry>().Add(static_cast<WorldDrawable*>(this)); }

void Renderer::OnDisable() { GetEngine().Slot<RenderRegistry>().Remove(static_cast<WorldDrawable*>(this)); }

}  // namespace render
