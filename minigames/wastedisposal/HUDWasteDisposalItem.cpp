/*
 * Moves a pooled piece of waste downwards and ends its run either at the bottom of its parent or
 * when it is pressed. Both ways meet in ReturnToPool, and disabling wipes the listeners so that
 * the next user starts with none.
 */
#include "minigames/wastedisposal/HUDWasteDisposalItem.h"

#include "core/HapticsService.h"
#include "core/pools/EffectManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskSound.h"

void HUDWasteDisposalItem::OnCreate() {
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
}

void HUDWasteDisposalItem::AddOnClicked(Callback callback) {
    if (callback) onClicked.push_back(std::move(callback));
}

void HUDWasteDisposalItem::RemoveOnClicked(Callback callback) { std::erase(onClicked, callback); }

// Listeners last for one use only; whoever takes the piece from the pool must add its own again.
void HUDWasteDisposalItem::OnDisable() {
    onClicked.clear();
    canMove = false;
}

// A listener may already have released this piece during OnClicked, so the pooled check prevents a
// second release.
void HUDWasteDisposalItem::ReturnToPool() {
    if (!IsPooled()) Release();
}

void HUDWasteDisposalItem::OnUpdate() {
    ui::RectTransform* rt = rectTransform.Get();
    if (!canMove || !rt) return;
    engine::Vector2 p = rt->AnchoredPosition();
    p.y -= speed * GetEngine().GetTime().DeltaTime();
    rt->SetAnchoredPosition(p);
    // The piece's position is tested, not its lower edge: in a parent 560 high it goes once y
    // falls below -280.
    if (auto* parent = dynamic_cast<ui::RectTransform*>(rt->Parent()); parent && p.y < -parent->GetRect().height / 2)
        ReturnToPool();
}

void HUDWasteDisposalItem::OnClicked() {
    // Works on a copy, because a listener may remove itself or release the piece, and both change
    // onClicked during the loop.
    auto listeners = onClicked;
    for (auto& l : listeners)
        if (l) l(*this);
    ui::RectTransform* rt = rectTransform.Get();
    if (auto* parent = rt ? dynamic_cast<ui::RectTransform*>(rt->Parent()) : nullptr)
        if (auto* effects = EffectManager::Instance())
            if (engine::GameObject* vfx = effects->CreateAndParentTo(kBurnVFX, parent, 1.0f))
                if (auto* vrt = vfx->GetComponent<ui::RectTransform>())
                    vrt->SetAnchoredPosition(rt->AnchoredPosition());
    if (!pointsSFX.empty()) TaskSound::Play("Sounds/SFX/" + pointsSFX);
    PlayHaptic(hapticType);
    ReturnToPool();
}
