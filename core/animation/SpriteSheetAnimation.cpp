/*
 * A routine steps through the sprites, waiting timeToChange before each step and wrapping round at
 * the end. OnStart finds the image and works out that interval, so it has to run before
 * StartAnimation.
 */
#include "core/animation/SpriteSheetAnimation.h"

#include "platform/engine/GameObject.h"

void SpriteSheetAnimation::OnStart() {
    currentSprite = 0;
    image = engine::Ref<ui::Image>(GetComponent<ui::Image>());
    Show(0);
    // Four sprites get 0.25 s each. The count is read only here, so sprites added later make a
    // pass longer than one second.
    timeToChange = sprites.empty() ? 0.0f : 1.0f / static_cast<float>(sprites.size());
}

void SpriteSheetAnimation::Show(int index) {
    if (!image || index < 0 || index >= static_cast<int>(sprites.size())) return;
    image->sprite = sprites[static_cast<size_t>(index)];
}

void SpriteSheetAnimation::StartAnimation() {
    // A handle is held until cleared, even once the routine was stopped.
    if (!(renderCoroutine == engine::RoutineHandle{})) Reset();
    if (!GetGameObject().ActiveInHierarchy()) return;
    renderCoroutine = StartRoutine(Render());
}

void SpriteSheetAnimation::StopAnimation() {
    if (renderCoroutine) StopRoutine(renderCoroutine);
}

void SpriteSheetAnimation::Reset() {
    currentSprite = 0;
    Show(0);
    if (renderCoroutine) StopRoutine(renderCoroutine);
    renderCoroutine = {};
}

engine::Routine SpriteSheetAnimation::Render() {
    if (sprites.empty()) {
        renderCoroutine = {};
        co_return;
    }
    while (GetGameObject().ActiveInHierarchy()) {
        co_await engine::Seconds{timeToChange};
        // The list may have been emptied during the wait, and the modulo below would then divide
        // by zero.
        if (sprites.empty()) break;
        currentSprite = (currentSprite + 1) % static_cast<int>(sprites.size());
        Show(currentSprite);
    }
    renderCoroutine = {};
}
