/*
 * Plays a card flip in two halves: FlipContainer squeezes X to 0 while Y swells to 1.1, then its
 * completion callback runs SwapFaces, which exchanges the faces while the card has no width and
 * scales it back to 1.
 */
#include "ui/tweens/FlipObject.h"

#include "platform/tween/TransformTweens.h"

namespace {
// Length of each half, so a flip takes 0.1 + 0.1 = 0.2.
constexpr float kStep = 0.1f;
}

void FlipObject::FlipContainer() {
    engine::GameObject* c = container.Get();
    if (!c) return;
    engine::Transform* t = &c->GetTransform();
    tween::LocalScaleY(t, 1.1f, kStep);
    engine::Ref<FlipObject> self(this);
    tween::LocalScaleX(t, 0.0f, kStep)->OnComplete([self] {
        if (FlipObject* f = self.Get()) f->SwapFaces();
    });
}

void FlipObject::SwapFaces() {
    // Works from the old flag: when it is false, the front goes off, the back goes on and the flag
    // becomes true.
    if (engine::GameObject* f = frontInfo.Get()) f->SetActive(isFlipped);
    if (engine::GameObject* b = backInfo.Get()) b->SetActive(!isFlipped);
    isFlipped = !isFlipped;
    engine::GameObject* c = container.Get();
    if (!c) return;
    tween::LocalScaleX(&c->GetTransform(), 1.0f, kStep);
    tween::LocalScaleY(&c->GetTransform(), 1.0f, kStep);
}
