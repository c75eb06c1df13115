#pragma once
// Shows or hides a kept object; nothing when it is gone.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

inline void SetObjectShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
