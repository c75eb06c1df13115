/*
 * Flattens a canvas's hierarchy into a cached list that walks can reuse, skipping branches without
 * UI parts. The list is reused while the root and both epochs are the same.
 */
#include "platform/ui/CanvasTree.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UIRegistry.h"

namespace ui {

const std::vector<CanvasTree::Node>& CanvasTree::Nodes(UIRegistry& reg, const engine::GameObject& root) {
    const uint64_t structure = root.GetEngine().StructureEpoch();
    if (root_ == &root && structureEpoch_ == structure && partsEpoch_ == reg.PartsEpoch()) return nodes_;
    nodes_.clear();
    root_ = &root;
    structureEpoch_ = structure;
    partsEpoch_ = reg.PartsEpoch();
    const bool kept = Add(reg, root);
    // The root is listed even when nothing below it has parts, so the list is never empty.
    if (!kept) nodes_.push_back({&root, root.State(), nullptr, 1});
    return nodes_;
}

// Lists g and its subtree when anything in it has parts; false (nothing listed) otherwise.
bool CanvasTree::Add(UIRegistry& reg, const engine::GameObject& g) {
    if (!g.IsAlive()) return false;
    const size_t at = nodes_.size();
    const UiParts* parts = reg.Parts(&g);
    nodes_.push_back({&g, nullptr, parts, 0});
    bool any = parts != nullptr;
    // Add stands before the || so that later siblings are still visited once one has parts.
    for (engine::Transform* child : g.GetTransform().Children()) any = Add(reg, child->GetGameObject()) || any;
    if (!any) {
        nodes_.resize(at);
        return false;
    }
    // Filled in by index, since adding children may have moved the vector's storage.
    nodes_[at].state = g.State();
    nodes_[at].end = static_cast<uint32_t>(nodes_.size());
    return true;
}

}  // namespace ui
