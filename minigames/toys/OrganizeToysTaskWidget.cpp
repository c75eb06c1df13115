/*
 * Runs the toy basket step. Setup subscribes to the toys' drag events; a toy dragged over the
 * entry zone is locked, dropped into the basket and counted, and the frame update completes the
 * step when the count reaches the number of toys. Opening clears the progress and puts the toys
 * back.
 */
#include "minigames/toys/OrganizeToysTaskWidget.h"

#include <algorithm>

#include "core/HapticsService.h"
#include "platform/engine/GameObject.h"

void OrganizeToysTaskWidget::OnSetup() {
    if (auto* basket = toyBasket.Get()) basket->OnSetUp();
    engine::Ref<OrganizeToysTaskWidget> self(this);
    dragIds_.clear();
    for (auto& ref : toysToOrganize) {
        HUDToy* toy = ref.Get();
        if (!toy) {
            // Keeps dragIds_ parallel to toysToOrganize, because OnDestroy pairs toy and id by
            // index. Skipping the slot would shift the later ids onto the wrong toys.
            dragIds_.push_back(0);
            continue;
        }
        dragIds_.push_back(toy->AddOnDragingToy([self](HUDToy& t) {
            if (auto* w = self.Get()) w->OnDragingToy(t);
        }));
        toy->OnSetup();
    }
}

void OrganizeToysTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    for (size_t i = 0; i < toysToOrganize.size() && i < dragIds_.size(); ++i)
        if (auto* toy = toysToOrganize[i].Get()) toy->RemoveOnDragingToy(dragIds_[i]);
}

void OrganizeToysTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    isComplete = false;
    organizedToysCount = 0;
    organizedToys.clear();
    ResetToys();
}

void OrganizeToysTaskWidget::ResetToys() {
    // A fall still running from the last opening would carry its toy off its place again.
    if (auto* basket = toyBasket.Get()) {
        for (auto& fall : basket->dropTweens)
            if (fall && fall->IsActive()) fall->Kill(false);
        basket->dropTweens.clear();
    }
    ui::RectTransform* container = toysContainer.Get();
    for (auto& ref : toysToOrganize) {
        HUDToy* toy = ref.Get();
        if (!toy) continue;
        if (container) toy->GetTransform().SetParent(container, false);
        toy->ResetToy();
    }
}

void OrganizeToysTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    // isComplete latches, so CompletedTask runs once per opening although the count stays at its
    // final value. With four toys, a count of 3 waits and 4 completes.
    if (!isComplete && organizedToysCount >= static_cast<int>(toysToOrganize.size())) {
        isComplete = true;
        CompletedTask();
    }
}

void OrganizeToysTaskWidget::OnDragingToy(HUDToy& toy) {
    HUDToysBasket* basket = toyBasket.Get();
    if (!basket) return;
    // Drag events can repeat for one toy; without this check a second one would count it twice.
    if (std::find(organizedToys.begin(), organizedToys.end(), &toy) != organizedToys.end()) return;
    if (!basket->IsInEntryZone(&toy)) return;
    toy.SetCanDrag(false);
    basket->DropInBasket(toy);
    organizedToys.push_back(&toy);
    ++organizedToysCount;
    PlayHaptic(haptics::HapticType::LightImpact);
}
