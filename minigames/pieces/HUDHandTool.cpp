/*
 * Each update first moves the tool to the pointer, then starts DoAnimation if the button went
 * down, nextClickAt has passed and no sequence is held. Derived tools must therefore empty
 * animSequence when they finish. The cooldown is theirs too: here nextClickAt is set just once, in
 * OnInit.
 */
#include "minigames/pieces/HUDHandTool.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransformUtility.h"

void HUDHandTool::OnInit() {
    UIComponent::OnInit();
    nextClickAt = GameTime();
    if (auto* c = canvas.Get())
        canvasRect = engine::Ref<ui::RectTransform>(c->GetGameObject().GetComponent<ui::RectTransform>());
}

float HUDHandTool::GameTime() const { return GetEngine().GetTime().GameTime(); }
bool HUDHandTool::PrimaryDown() const { return input::Input::Current().GetMouseButtonDown(0); }
bool HUDHandTool::PrimaryUp() const { return input::Input::Current().GetMouseButtonUp(0); }

void HUDHandTool::OnUpdate() {
    // The canvas may be assigned after creation.
    if (!canvasRect.Get())
        if (auto* c = canvas.Get())
            canvasRect = engine::Ref<ui::RectTransform>(c->GetGameObject().GetComponent<ui::RectTransform>());
    FollowMouse();
    if (GameTime() >= nextClickAt && PrimaryDown() && !animSequence) DoAnimation();
}

void HUDHandTool::FollowMouse() {
    // movementBounds takes precedence over the canvas; with neither, the tool stays put.
    ui::RectTransform* area = movementBounds.Get() ? movementBounds.Get() : canvasRect.Get();
    if (!area) return;
    const auto* c = canvas.Get();
    const render::Camera* camera = c ? c->worldCamera.Get() : nullptr;
    engine::Vector2 local;
    if (!ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, input::Input::Current().MousePosition(),
                                                                      camera, &local))
        return;
    // Tests the pointer before the offset is added. In an area ending at x 100, a pointer at 95
    // with an offset of 20 puts the tool at 115.
    if (!area->GetRect().Contains(local)) return;
    const engine::Vector2 p = local + offset;
    GetTransform().SetPosition(area->TransformPoint({p.x, p.y, 0}));
}

void HUDHandTool::CleanAnimation() {
    // Stops the animation where it is, without finishing it.
    if (animSequence && animSequence->IsActive()) animSequence->Kill(false);
    animSequence.reset();
}
