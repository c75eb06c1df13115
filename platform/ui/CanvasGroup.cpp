/*
 * Keeps each group listed in the UI registry under its object while it exists, and works out what
 * the groups from an object up to the root add up to. The three queries share one walk that skips
 * disabled groups, and a group ignoring its parents ends it.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UIRegistry.h"

namespace ui {

void CanvasGroup::OnCreate() { GetEngine().Slot<UIRegistry>().SetGroup(&GetGameObject(), this); }

void CanvasGroup::OnDestroy() { GetEngine().Slot<UIRegistry>().SetGroup(&GetGameObject(), nullptr, this); }

float CanvasGroup::EffectiveAlpha(const engine::GameObject& g) {
    float a = 1;
    for (const engine::GameObject* o = &g; o; o = o->ParentObject()) {
        bool stop = false;
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            a *= group->alpha;
            // The walk stops only after the whole object is counted: groups of 0.5 and 0.8 on one
            // object give 0.4, whichever of them ignores parents.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return a;
}

bool CanvasGroup::AllowsInteraction(const engine::GameObject& g) {
    for (const engine::GameObject* o = &g; o; o = o->ParentObject()) {
        bool stop = false;
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            // A refusal wins at once, even from a group that also ignores its parents.
            if (!group->interactable) return false;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

bool CanvasGroup::AllowsRaycasts(const engine::GameObject& g) {
    for (const engine::GameObject* o = &g; o; o = o->ParentObject()) {
        bool stop = false;
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!group->blocksRaycasts) return false;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace ui
