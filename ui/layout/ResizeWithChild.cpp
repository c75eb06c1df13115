/*
 * Hooks a listener onto the child's object at creation and copies the child's rect into its own on
 * request. A child change goes through OnChildChange, which acts only with forceOnChildChange set.
 * ForceResize and OnEnable call the virtual Resize directly, so a subclass needs to replace only
 * the copying.
 */
#include "ui/layout/ResizeWithChild.h"

#include "platform/engine/GameObject.h"

namespace UI {

ui::RectTransform* ResizeWithChild::Own() {
    if (!rectTransform) rectTransform = ui::GetRectTransform(*this);
    return rectTransform.Get();
}

void ResizeWithChild::OnCreate() {
    Own();
    if (!child) return;
    auto* reference = child->GetGameObject().AddComponent<RectTransformChildReference>();
    // The listener sits on the child's object and can outlive this component, so it goes through a
    // Ref.
    engine::Ref<ResizeWithChild> self(this);
    reference->onResized = [self](ui::RectTransform* rt) {
        if (ResizeWithChild* s = self.Get()) s->OnChildChange(rt);
    };
    childReference = reference;
}

void ResizeWithChild::OnEnable() {
    if (executeOnEnable) Resize(child.Get());
}

void ResizeWithChild::OnDestroy() {
    if (RectTransformChildReference* r = childReference.Get()) r->onResized = nullptr;
}

void ResizeWithChild::OnChildChange(ui::RectTransform* childRectTransform) {
    if (forceOnChildChange) Resize(childRectTransform);
}

void ResizeWithChild::ForceResize() { Resize(child.Get()); }

void ResizeWithChild::Resize(ui::RectTransform* c) {
    ui::RectTransform* own = Own();
    if (!c || !own) return;
    if (matchScale) own->SetLocalScale(c->LocalScale());
    own->SetSizeDelta(c->GetRect().Size());
    own->SetAnchoredPosition(c->AnchoredPosition());
}

}  // namespace UI
