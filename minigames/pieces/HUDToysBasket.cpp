/*
 * Tests whether a toy lies over the entry zone and, on a drop, moves it into the inside container
 * and lets it fall to the bottom. A running fall is kept in dropTweens and takes itself out on
 * completion, when the landing sound and effect follow. OnSetUp has to run before the zone test,
 * which answers false without the basket's rectangle.
 */
#include "minigames/pieces/HUDToysBasket.h"

#include <algorithm>

#include "core/pools/EffectManager.h"
#include "minigames/pieces/HUDToy.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

namespace {
constexpr float kFallTime = 0.5f;
constexpr float kVfxLifetime = 1.0f;
}  // namespace

void HUDToysBasket::OnSetUp() {
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
}

bool HUDToysBasket::IsInEntryZone(const HUDToy* toy) const {
    const ui::RectTransform* t = toy ? toy->GetRectTransform() : nullptr;
    const ui::RectTransform* self = rectTransform.Get();
    const ui::RectTransform* zone = dropZone.Get();
    if (!t || !self || !zone) return false;
    // The toy's offset from the basket is compared with the zone's own anchored position, so toy
    // and basket must be anchored in the same frame.
    const engine::Vector2 d = t->AnchoredPosition() - self->AnchoredPosition();
    const engine::Vector2 a = zone->AnchoredPosition();
    const engine::Vector2 half = zone->Size() * 0.5f;
    // Edges count as inside: a 100 by 60 zone at (0, 40) accepts x offsets from -50 to 50 and y
    // offsets from 10 to 70.
    return a.x - half.x <= d.x && d.x <= a.x + half.x && a.y - half.y <= d.y && d.y <= a.y + half.y;
}

float HUDToysBasket::GetRandomXInInsideContainer() {
    const ui::RectTransform* inside = insideContainer.Get();
    // With a width of 200 and insideXOffset at 0.5, r is 50 and x falls between -50 and 50;
    // without a container it is 0.
    const float r = inside ? inside->Size().x * 0.5f * insideXOffset : 0.0f;
    return GetEngine().GetRandom().Range(-r, r);
}

void HUDToysBasket::DropInBasket(HUDToy& toy) {
    ui::RectTransform* inside = insideContainer.Get();
    ui::RectTransform* t = toy.GetRectTransform();
    if (!inside || !t) return;
    toy.GetTransform().SetParent(inside, false);
    const float x = GetRandomXInInsideContainer();
    t->SetAnchoredPosition({x, yDropPos});
    // The target keeps the same x, so the fall is vertical; a container 120 high gives a target y
    // of -60.
    const engine::Vector2 target{x, -inside->Size().y / 2};
    auto fall = ui::AnchorPosTo(t, target, kFallTime);
    tween::TweenPtr handle = fall;
    dropTweens.push_back(handle);
    engine::Ref<HUDToysBasket> self(this);
    // The tween's own callback must not hold a strong handle to it, or the two would keep each
    // other alive.
    std::weak_ptr<tween::Tween> weak = handle;
    fall->OnComplete([self, weak, target] {
        HUDToysBasket* basket = self.Get();
        if (!basket) return;
        auto done = weak.lock();
        auto& list = basket->dropTweens;
        list.erase(std::remove(list.begin(), list.end(), done), list.end());
        TaskSound::Play(BASKET_DROP_SFX);
        ui::RectTransform* box = basket->insideContainer.Get();
        if (!box) return;
        engine::GameObject* vfx = EffectManager::Instance()->CreateAndParentTo(BASKET_DROP_VFX, box, kVfxLifetime);
        if (auto* rt = vfx ? vfx->GetComponent<ui::RectTransform>() : nullptr) rt->SetAnchoredPosition(target);
    });
}
