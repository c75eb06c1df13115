#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}

namespace ui {

class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class ILayoutController;
class Mask;
class RectMask2D;

// The UI components of one object, so canvas walks need no component search.
struct UiParts {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    Mask* shapedMask = nullptr;
    bool Empty() const { return !graphic && !group && !mask && !shapedMask; }
};

// Per-engine lists of enabled raycasters and layout controllers, in enable order
// (engine::Engine::Slot<UIRegistry>()).
class UIRegistry {
public:
    void Add(GraphicRaycaster* r) { raycasters_.push_back(r); }
    void Remove(GraphicRaycaster* r) { std::erase(raycasters_, r); }
    void Add(ILayoutController* c) { controllers_.push_back(c); }
    void Remove(ILayoutController* c) { std::erase(controllers_, c); }
    const std::vector<GraphicRaycaster*>& Raycasters() const { return raycasters_; }

    // Parts are set when created and cleared when destroyed.
    UiParts* Parts(const engine::GameObject* g) {
        auto it = parts_.find(g);
        return it == parts_.end() ? nullptr : &it->second;
    }
    void SetGraphic(const engine::GameObject* g, Graphic* v, Graphic* expected = nullptr) {
        Slot(g, &UiParts::graphic, v, expected);
    }
    void SetGroup(const engine::GameObject* g, CanvasGroup* v, CanvasGroup* expected = nullptr) {
        Slot(g, &UiParts::group, v, expected);
    }
    void SetMask(const engine::GameObject* g, RectMask2D* v, RectMask2D* expected = nullptr) {
        Slot(g, &UiParts::mask, v, expected);
    }
    void SetShapedMask(const engine::GameObject* g, Mask* v, Mask* expected = nullptr) {
        Slot(g, &UiParts::shapedMask, v, expected);
    }
    const std::vector<ILayoutController*>& LayoutControllers() const { return controllers_; }
    // Changes whenever a slot is set or cleared (parts pointers stay valid until then).
    uint64_t PartsEpoch() const { return partsEpoch_; }

private:
    // Sets the slot to v; with an expected value, only while the slot still holds it.
    template <class T>
    void Slot(const engine::GameObject* g, T* UiParts::*slot, T* v, T* expected) {
        if (expected) {
            auto it = parts_.find(g);
            if (it == parts_.end() || it->second.*slot != expected) return;
            it->second.*slot = v;
            if (it->second.Empty()) parts_.erase(it);
            ++partsEpoch_;
            return;
        }
        parts_[g].*slot = v;
        ++partsEpoch_;
    }
    std::unordered_map<const engine::GameObject*, UiParts> parts_;
    std::vector<GraphicRaycaster*> raycasters_;
    std::vector<ILayoutController*> controllers_;
    uint64_t partsEpoch_ = 1;
};

}  // namespace ui
