/*
 * Enters the component in UIRegistry as its object's shaped mask on creation and withdraws it on
 * destruction.
 */
#include "platform/ui/Mask.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UIRegistry.h"

namespace ui {

void Mask::OnCreate() { GetEngine().Slot<UIRegistry>().SetShapedMask(&GetGameObject(), this); }

void Mask::OnDestroy() { GetEngine().Slot<UIRegistry>().SetShapedMask(&GetGameObject(), nullptr, this); }

}  // namespace ui
