/*
 * Passes a pull of the inner lever on to its own listeners, adding this slot's sibling index and
 * lighting the optional base. Init and ResetLever both leave the lever locked, so SetCanPull(true)
 * must follow before the player can pull it.
 */
#include "minigames/pieces/HUDGargoyleLever.h"

void HUDGargoyleLever::Init() {
    HUDLever* l = lever.Get();
    if (!l) return;
    l->Init();
    l->SetCanPull(false);
    // Drops the earlier subscription, so a second Init does not report one pull twice; -1 means
    // none.
    if (leverListener_ >= 0) l->RemoveOnTresholdReached(leverListener_);
    engine::Ref<HUDGargoyleLever> self(this);
    leverListener_ = l->AddOnTresholdReached([self] {
        if (auto* s = self.Get()) s->LeverPulled();
    });
}

void HUDGargoyleLever::LeverPulled() {
    if (auto* g = onBase.Get()) g->SetActive(true);
    onLeverPulled_.Raise(GetTransform().GetSiblingIndex());
}

void HUDGargoyleLever::ResetLever() {
    if (auto* g = onBase.Get()) g->SetActive(false);
    if (auto* l = lever.Get()) {
        l->ResetLever();
        l->SetCanPull(false);
    }
}

void HUDGargoyleLever::SetCanPull(bool value) {
    if (auto* l = lever.Get()) l->SetCanPull(value);
}

void HUDGargoyleLever::OnDestroy() {
    if (auto* l = lever.Get(); l && leverListener_ >= 0) l->RemoveOnTresholdReached(leverListener_);
    leverListener_ = -1;
}
