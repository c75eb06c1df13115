/*
 * Collects the renderers below an object and gives them one sorting order. Creation collects and
 * applies; after that OnUpdate reapplies the order unless isStatic is set. Renderers added later
 * are picked up when RefreshRenderers runs again.
 */
#include "world/SortableRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"

void SortableRenderer::OnCreate() { MarkAsDirty(); }

void SortableRenderer::OnUpdate() {
    if (!isStatic) UpdateRenderers();
}

void SortableRenderer::MarkAsDirty() {
    RefreshRenderers();
    UpdateRenderers();
}

void SortableRenderer::SetOrder(int value) {
    // While isAutomatic is set, UpdateRenderers replaces this value with the one from the depth.
    order = value;
    UpdateRenderers();
}

void SortableRenderer::RefreshRenderers() {
    renderers_.clear();
    for (render::Renderer* r : GetGameObject().GetComponentsInChildren<render::Renderer>(true)) {
        // A nested sorter keeps its own renderers.
        const auto sorters = r->GetGameObject().GetComponents<SortableRenderer>();
        if (std::any_of(sorters.begin(), sorters.end(), [this](SortableRenderer* s) { return s != this; })) continue;
        renderers_.emplace_back(r);
    }
}

int SortableRenderer::OrderForDepth(float z, float offset) {
    double depth = static_cast<double>(z + offset) * kOrdersPerUnit;
    // Far-off or broken positions stay inside the int range.
    constexpr double kLimit = 1.0e6;
    // Written as a negation so that NaN, for which any comparison is false, also lands on the
    // lower limit.
    if (!(depth > -kLimit)) depth = -kLimit;
    if (depth > kLimit) depth = kLimit;
    // z 2.5 without offset gives -12.5, cut to -12, so 16372; z -1 gives 16389.
    return static_cast<int>(std::trunc(depth)) + kBaseOrder;
}

void SortableRenderer::UpdateRenderers() {
    if (isAutomatic) order = OrderForDepth(GetTransform().Position().z, baseOffset);
    for (const auto& ref : renderers_)
        if (auto* r = ref.Get()) r->sortingOrder = order;
}

size_t SortableRenderer::RendererCount() const {
    // Counts only the references that still lead to a renderer.
    return static_cast<size_t>(std::count_if(renderers_.begin(), renderers_.end(), [](const auto& r) { return r; }));
}
