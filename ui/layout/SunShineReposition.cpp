/*
 * Overwrites x on each update and keeps y and z; the halving is in integers, so a width of 1081
 * gives 540.
 */
#include "ui/layout/SunShineReposition.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

void SunShineReposition::OnUpdate() {
    render::RenderSystem* screen = render::RenderSystem::Of(GetEngine());
    if (!screen) return;
    targetPosition = GetTransform().Position();
    targetPosition.x = static_cast<float>(screen->ScreenWidth() / 2);
    GetTransform().SetPosition(targetPosition);
}
