#pragma once
// Keeps a player's renderers in depth order against the rest of the world: every renderer below
// it draws at this object's depth order plus its own authored order.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace render {
class Renderer;
}

class SortableRenderer : public engine::Component {
 public:
  // Orders per world unit of depth; what lies further up the screen (+z) draws first.
  static constexpr float kOrdersPerUnit = 10.0f;
  int baseOrder = 0;

  // Re-collects the renderers below (inactive ones included) and re-applies the order.
  void MarkAsDirty();
  size_t RendererCount() const;
  // The order added to every renderer's own one at the current depth.
  int DepthOrder() const;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  void Apply();
  struct Entry {
    engine::Ref<render::Renderer> renderer;
    int ownOrder = 0;
  };
  std::vector<Entry> entries_;
  int appliedOrder_ = 0;
  bool applied_ = false;
};
