#include "world/SortableRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"

void SortableRenderer::OnCreate() { MarkAsDirty(); }

void SortableRenderer::MarkAsDirty() {
  std::vector<Entry> next;
  for (render::Renderer* r : GetGameObject().GetComponentsInChildren<render::Renderer>(true)) {
    auto known = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.renderer.Get() == r; });
    // A renderer seen before keeps the order it was authored with.
    next.push_back({r, known != entries_.end() ? known->ownOrder : r->sortingOrder});
  }
  entries_ = std::move(next);
  applied_ = false;
  Apply();
}

size_t SortableRenderer::RendererCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.renderer; }));
}

int SortableRenderer::DepthOrder() const {
  float depth = -GetTransform().Position().z * kOrdersPerUnit;
  // Far-off or broken positions stay inside the int range.
  constexpr float kLimit = 1.0e6f;
  if (!(depth > -kLimit)) depth = -kLimit;
  if (depth > kLimit) depth = kLimit;
  return baseOrder + static_cast<int>(std::lround(depth));
}

void SortableRenderer::OnLateUpdate() { Apply(); }

void SortableRenderer::Apply() {
  int order = DepthOrder();
  if (applied_ && order == appliedOrder_) return;
  for (const Entry& e : entries_)
    if (auto* r = e.renderer.Get()) r->sortingOrder = order + e.ownOrder;
  appliedOrder_ = order;
  applied_ = true;
}
