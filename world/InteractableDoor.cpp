#include "world/InteractableDoor.h"

#include <vector>

#include "core/animation/MaterialValueAnim.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "world/InteractableObject.h"

namespace {

// The door's handler in its interactable's lists, recognisable for removal.
struct DoorHook {
    engine::Ref<InteractableDoor> door;
    bool action;
    void operator()(InteractableActor&, bool active) const {
        InteractableDoor* d = door.Get();
        if (!d) return;
        if (action && active)
            d->Open();
        else if (!active)
            d->Close();
    }
};

void RemoveHooks(std::vector<InteractableObject::HighlightCallback>& list, const InteractableDoor* door) {
    std::erase_if(list, [door](const InteractableObject::HighlightCallback& f) {
        const DoorHook* hook = f.target<DoorHook>();
        return hook && (!hook->door || hook->door.Get() == door);
    });
}

}  // namespace

void InteractableDoor::OnStart() {
    Initialize();
    Close();
}

void InteractableDoor::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    interactableObject = GetGameObject().GetComponent<InteractableObject>();
    if (auto* object = interactableObject.Get()) {
        object->onRangeHighlight.push_back(DoorHook{engine::Ref<InteractableDoor>(this), false});
        object->onActionHighlight.push_back(DoorHook{engine::Ref<InteractableDoor>(this), true});
        hooked_ = true;
    }
    if (auto* sprite = doorSprite.Get()) initialSize = sprite->GetTransform().LocalScale().x;
    if (auto* vfx = doorVFXAnim.Get()) vfx->SetMaterialValues(0.0f);
    if (auto* vfx = doorVFXObj.Get()) vfx->SetActive(false);
}

float InteractableDoor::SpriteAlpha() const { return doorSprite ? doorSprite->color.a : 0.0f; }

void InteractableDoor::SetSpriteAlpha(float alpha) {
    if (auto* sprite = doorSprite.Get()) sprite->color.a = alpha;
}

float InteractableDoor::SpriteWidth() const { return doorSprite ? doorSprite->GetTransform().LocalScale().x : 0.0f; }

void InteractableDoor::SetSpriteWidth(float x) {
    if (auto* sprite = doorSprite.Get()) {
        engine::Vector3 scale = sprite->GetTransform().LocalScale();
        scale.x = x;
        sprite->GetTransform().SetLocalScale(scale);
    }
}

void InteractableDoor::StopSequences() {
    if (auto running = std::move(openSequence)) running->Kill(true);
    if (auto running = std::move(closeSequence)) running->Kill(true);
}

void InteractableDoor::Open() {
    if (isOpen) return;
    StopSequences();
    isOpen = true;
    engine::Ref<InteractableDoor> self(this);
    auto seq = tween::NewSequence();
    SetSpriteWidth(initialSize);
    auto width = tween::To<float>([self] { return self ? self->SpriteWidth() : 0.0f; },
                                  [self](float v) {
                                      if (self) self->SetSpriteWidth(v);
                                  },
                                  0.0f, kScaleSeconds);
    width->SetEase(tween::Ease::Linear);
    seq->Join(width);
    SetSpriteAlpha(1);
    seq->Insert(kFadeDelay, tween::To<float>([self] { return self ? self->SpriteAlpha() : 0.0f; },
                                             [self](float v) {
                                                 if (self) self->SetSpriteAlpha(v);
                                             },
                                             0.0f, kFadeSeconds));
    openSequence = seq;
    // Shown first: the glow's animation takes its renderer when enabled.
    if (auto* vfx = doorVFXObj.Get()) vfx->SetActive(true);
    if (auto* vfx = doorVFXAnim.Get()) {
        vfx->SetMaterialValues(0.0f, 1.0f);
        vfx->UpdateValue();
    }
}

void InteractableDoor::Close() {
    if (!isOpen) return;
    StopSequences();
    isOpen = false;
    engine::Ref<InteractableDoor> self(this);
    auto seq = tween::NewSequence();
    SetSpriteWidth(0);
    auto width = tween::To<float>([self] { return self ? self->SpriteWidth() : 0.0f; },
                                  [self](float v) {
                                      if (self) self->SetSpriteWidth(v);
                                  },
                                  initialSize, kScaleSeconds);
    width->SetEase(tween::Ease::Linear);
    seq->Join(width);
    SetSpriteAlpha(0);
    seq->Join(tween::To<float>([self] { return self ? self->SpriteAlpha() : 0.0f; },
                               [self](float v) {
                                   if (self) self->SetSpriteAlpha(v);
                               },
                               1.0f, kFadeSeconds));
    closeSequence = seq;
    if (auto* vfx = doorVFXAnim.Get()) {
        vfx->SetMaterialValues(1.0f, 0.0f);
        vfx->UpdateValue();
    }
    if (auto* vfx = doorVFXObj.Get()) vfx->SetActive(false);
}

void InteractableDoor::Unhook() {
    if (!hooked_) return;
    hooked_ = false;
    if (auto* object = interactableObject.Get()) {
        RemoveHooks(object->onRangeHighlight, this);
        RemoveHooks(object->onActionHighlight, this);
    }
}

void InteractableDoor::OnDisable() {
    StopSequences();
    Unhook();
}

void InteractableDoor::OnDestroy() {
    StopSequences();
    Unhook();
}
