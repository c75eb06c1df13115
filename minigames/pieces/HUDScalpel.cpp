/*
 * Swings the scalpel's blade in a circle around the tool's position and returns it to rest.
 * DoAnimation ignores calls inside the cooldown, ends the earlier motion and starts the
 * RotateAroundCursor routine, which advances the blade once per frame. CleanAnimation can also cut
 * a circle short, easing the blade home instead. Both ways back rely on the local resting position
 * that OnInit reads from the blade.
 */
#include "minigames/pieces/HUDScalpel.h"

#include "core/TransformExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/tween/TransformTweens.h"

void HUDScalpel::OnInit() {
    HUDHandTool::OnInit();
    auto* blade = TransformExtensions::FindRecursive(&GetTransform(), "ScalpelImage");
    image = engine::Ref<ui::Image>(blade ? blade->GetGameObject().GetComponent<ui::Image>() : nullptr);
    if (blade) initialPosition = blade->LocalPosition();
}

void HUDScalpel::OnUpdate() {
    // Retried each update until a canvas is available, then kept.
    if (!canvasRect.Get())
        if (auto* c = canvas.Get())
            canvasRect = engine::Ref<ui::RectTransform>(c->GetGameObject().GetComponent<ui::RectTransform>());
    FollowMouse();
}

void HUDScalpel::CompleteBladeTweens() {
    for (auto* t : {&rotationTween_, &positionTween_}) {
        if (*t && (*t)->IsActive()) (*t)->Kill(true);
        t->reset();
    }
}

void HUDScalpel::DoAnimation() {
    const float now = GameTime();
    if (now < nextClickAt) return;
    nextClickAt = now + clickCooldown;
    // Moves the tool first, because its position becomes the fixed centre of the circle below.
    FollowMouse();
    CleanAnimation();
    // CleanAnimation may just have started 0.2 s tweens towards rest. Finishing them here keeps
    // them from pulling on the blade during the new circle, so this order matters.
    CompleteBladeTweens();
    animRoutine = StartRoutine(RotateAroundCursor(GetTransform().Position(), {0, 0, 1}, 360, onClikAnimationDuration));
}

engine::Routine HUDScalpel::RotateAroundCursor(engine::Vector3 point, engine::Vector3 axis, float angle,
                                               float duration) {
    auto* blade = image.Get();
    if (!blade) co_return;
    auto& t = blade->GetTransform();
    float elapsed = 0;
    t.SetLocalPosition({animationRadius, animationRadius, 0});
    // Degrees per second: 360 over 0.5 s gives 720, or 14.4 degrees for a 0.02 s frame. A zero
    // duration skips the loop and the blade goes straight to rest.
    const float rate = duration > 0 ? angle / duration : 0;
    while (elapsed < duration) {
        const float dt = GetEngine().GetTime().DeltaTime();
        elapsed += dt;
        // Position and orientation turn about the axis through point.
        const engine::Quaternion q = engine::Quaternion::AngleAxis(rate * dt, axis);
        t.SetPosition(point + q * (t.Position() - point));
        t.SetRotation(q * t.Rotation());
        co_await engine::NextFrame{};
    }
    // The last frame may carry the blade past the full angle, so position and rotation are set
    // exactly here.
    t.SetLocalPosition(initialPosition);
    t.SetLocalEulerAngles({0, 0, 0});
}

void HUDScalpel::CleanAnimation() {
    if (!animRoutine) return;
    if (auto* blade = image.Get()) {
        auto& t = blade->GetTransform();
        // Stopping the routine skips its own return to rest, so these tweens bring the blade home.
        rotationTween_ = tween::LocalRotate(&t, {0, 0, 0}, 0.2f, tween::RotateMode::FastBeyond360);
        positionTween_ = tween::LocalMove(&t, initialPosition, 0.2f);
    }
    StopRoutine(animRoutine);
    animRoutine = {};
}
