/*
 * Ties a drawable to the registry entry of its game object for as long as it exists, and works out
 * the material and colour it is drawn with.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRegistry.h"

namespace ui {

render::Material& Graphic::GetMaterialInstance() {
    if (!ownMaterial_) {
        material_ =
            material_ ? material_->Instance() : std::make_shared<render::Material>("UI/Default", "UI (Instance)");
        ownMaterial_ = true;
    }
    return *material_;
}

RectTransform* Graphic::GetRectTransform() const { return ui::GetRectTransform(*this); }

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

engine::Color Graphic::EffectiveColor() const {
    // Factors combine per channel: a colour red of 0.8, a tint of 0.5 and a material red of 0.5
    // give 0.2. Without a material, only colour and tint count.
    engine::Color c = color * tint;
    if (material_ && material_->HasProperty("_Color")) c = c * material_->GetColor("_Color");
    return c;
}

void Graphic::OnCreate() { GetEngine().Slot<UIRegistry>().SetGraphic(&GetGameObject(), this); }

void Graphic::OnDestroy() { GetEngine().Slot<UIRegistry>().SetGraphic(&GetGameObject(), nullptr, this); }

bool Graphic::IsRaycastLocationValid(engine::Vector2) const { return true; }

}  // namespace ui
