/*
 * Listens for size changes of the listed children and sets the container's width to their sum.
 * OnCreate hooks the listeners and OnEnable defers a first pass through the time manager. Both
 * routes end in the virtual Execute, so a subclass can size another axis with the same wiring.
 */
#include "ui/layout/ToolHorizontalContainer.h"

#include "core/GameObjectExtensions.h"
#include "core/TimeManager.h"
#include "platform/ui/ContentSizeFitter.h"
#include "ui/layout/RectTransformChildReference.h"

void ToolHorizontalContainer::OnCreate() {
    engine::Ref<ToolHorizontalContainer> self(this);
    for (auto& ref : childReferences) {
        ui::RectTransform* rt = ref.Get();
        if (!rt) continue;
        // Anchors at a single point keep the child's size independent of its parent's.
        rt->SetAnchors({0, 1}, {0, 1});
        auto* reference = GameObjectExtensions::GetOrAddComponent<RectTransformChildReference>(rt->GetGameObject());
        reference->onResized = [self](ui::RectTransform*) {
            if (ToolHorizontalContainer* s = self.Get()) s->Execute();
        };
    }
}

void ToolHorizontalContainer::OnEnable() {
    TimeManager* time = TimeManager::Instance();
    if (!time) return;
    engine::Ref<ToolHorizontalContainer> self(this);
    time->Defer([self] {
        if (ToolHorizontalContainer* s = self.Get()) s->Execute();
    });
}

bool ToolHorizontalContainer::SumChildren(int axis, float* total) const {
    // An empty list leaves total untouched, and Execute then keeps the container's size; a list of
    // cleared references returns true with 0.
    if (childReferences.empty()) return false;
    float sum = 0;
    for (const auto& ref : childReferences) {
        const ui::RectTransform* rt = ref.Get();
        if (!rt) continue;
        sum += axis == 0 ? rt->GetRect().width : rt->GetRect().height;
    }
    *total = sum;
    return true;
}

void ToolHorizontalContainer::Execute() {
    ui::RectTransform* c = container.Get();
    float width = 0;
    if (!c || !SumChildren(0, &width)) return;
    c->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Horizontal, width);
    if (center) c->SetAnchoredPosition({0, 0});
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
}
