/*
 * Fits rects to their content and drives the layout passes for whole trees. RebuildAll reduces the
 * registered controllers to their topmost layout objects, and each of these roots gets a gather
 * and an apply pass for the width, then the same for the height. A fitter takes part as one of the
 * controllers in the apply passes.
 */
#include "platform/ui/ContentSizeFitter.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRegistry.h"

namespace ui {

void ContentSizeFitter::OnEnable() { GetEngine().Slot<UIRegistry>().Add(static_cast<ILayoutController*>(this)); }

void ContentSizeFitter::OnDisable() { GetEngine().Slot<UIRegistry>().Remove(static_cast<ILayoutController*>(this)); }

// Axis 0 is horizontal, any other value vertical. An unconstrained axis keeps its size.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = GetRectTransform(*this);
    if (!rt || mode == FitMode::Unconstrained) return;
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

namespace {

void CalcInput(engine::GameObject& g, int axis) {
    if (!g.ActiveSelf()) return;
    // Children go first, so a parent's element can sum up sizes that are already computed.
    for (engine::Transform* child : g.GetTransform().Children()) CalcInput(child->GetGameObject(), axis);
    for (ILayoutElement* e : g.GetComponents<ILayoutElement>()) {
        auto* c = dynamic_cast<engine::Component*>(e);
        if (c && !c->Enabled()) continue;
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

void SetLayout(engine::GameObject& g, int axis) {
    if (!g.ActiveSelf()) return;
    auto controllers = g.GetComponents<ILayoutController>();
    // Controllers that size their own object run before those that arrange children, which then
    // work with the settled rect.
    for (int selfPass = 1; selfPass >= 0; --selfPass) {
        for (ILayoutController* lc : controllers) {
            if (lc->IsSelfController() != (selfPass == 1)) continue;
            auto* c = dynamic_cast<engine::Component*>(lc);
            if (c && !c->Enabled()) continue;
            if (axis == 0)
                lc->SetLayoutHorizontal();
            else
                lc->SetLayoutVertical();
        }
    }
    for (engine::Transform* child : g.GetTransform().Children()) SetLayout(child->GetGameObject(), axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    engine::GameObject& g = root.GetGameObject();
    CalcInput(g, 0);
    SetLayout(g, 0);
    // Vertical inputs are gathered only once widths are applied, because a height can depend on
    // the width, as with wrapped text.
    CalcInput(g, 1);
    SetLayout(g, 1);
}

void LayoutRebuilder::RebuildAll(engine::Engine& engine) {
    auto controllers = engine.Slot<UIRegistry>().LayoutControllers();
    std::vector<RectTransform*> roots;
    for (ILayoutController* lc : controllers) {
        auto* c = dynamic_cast<engine::Component*>(lc);
        if (!c || !c->IsActiveAndEnabled()) continue;
        auto* rt = GetRectTransform(*c);
        if (!rt) continue;
        // The topmost controller of a chain of nested layout objects is the root.
        RectTransform* root = rt;
        for (engine::GameObject* p = rt->GetGameObject().ParentObject(); p; p = p->ParentObject()) {
            // An object without a controller breaks the chain: with controllers on A and C but
            // none on B between them, A and C are separate roots. A disabled controller still
            // continues the chain.
            if (!p->GetComponent<ILayoutController>()) break;
            if (auto* prt = dynamic_cast<RectTransform*>(&p->GetTransform())) root = prt;
        }
        // Several controllers under one root would otherwise rebuild it several times.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    for (RectTransform* root : roots) ForceRebuildLayoutImmediate(*root);
}

}  // namespace ui
