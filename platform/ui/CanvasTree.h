#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

namespace ui {

struct UiParts;
class UIRegistry;

// The objects of a canvas's hierarchy that its walks can find something in: those with UI
// parts and their ancestors, depth-first in child order, inactive ones included. Objects
// without parts below them are left out. Kept until a parent, a sibling order or the parts
// change.
class CanvasTree {
public:
    struct Node {
        const engine::GameObject* object;
        // Read before the object: a node stays listed after its object is destroyed.
        std::shared_ptr<engine::ObjectState> state;
        const UiParts* parts;  // nullptr when the object has none
        uint32_t end;          // one past the last node of its subtree
    };

    // The nodes from root (first) down, rebuilt when stale.
    const std::vector<Node>& Nodes(UIRegistry& reg, const engine::GameObject& root);

private:
    bool Add(UIRegistry& reg, const engine::GameObject& g);

    const engine::GameObject* root_ = nullptr;
    uint64_t structureEpoch_ = 0;
    uint64_t partsEpoch_ = 0;
    std::vector<Node> nodes_;
};

}  // namespace ui
