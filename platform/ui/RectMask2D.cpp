/*
 * Enters the component in UIRegistry as its object's rectangular mask on creation and withdraws it
 * on destruction.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UIRegistry.h"

namespace ui {

void RectMask2D::OnCreate() { GetEngine().Slot<UIRegistry>().SetMask(&GetGameObject(), this); }

void RectMask2D::OnDestroy() { GetEngine().Slot<UIRegistry>().SetMask(&GetGameObject(), nullptr, this); }

}  // namespace ui
