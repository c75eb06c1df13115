/*
 * Puts a pet on the preview stage through a LocalPlayerPet holder whose player and body are both
 * the stage's item parent. SetPetData stores the pet and marks the preview dirty; CreateItem makes
 * the holder once, gives it the pet on each call and publishes the resulting object as
 * itemPreviewGO. GetItemBounds asks the same holder and returns default bounds while there is
 * none.
 */
#include "characters/PetPreview.h"

#include "characters/PetFollow.h"
#include "core/GameObjectExtensions.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TransformTweens.h"

void PetPreview::SetPetData(std::shared_ptr<const DataPet> data, const std::string& rarity) {
    pet = std::move(data);
    itemRarity = rarity;
    MarkDirty(ItemPreviewFlags::Data);
}

void PetPreview::CreateItem() {
    auto* parent = itemParent.Get();
    if (!pet || !parent) return;
    if (!fakePlayerPet) {
        auto* holder = GameObjectExtensions::GetOrAddComponent<LocalPlayerPet>(parent->GetGameObject());
        holder->SetPlayer(parent);
        holder->SetPlayerBody(parent);
        holder->SetIsCosmeticPet();
        fakePlayerPet = holder;
        if (auto* time = TimeManager::Instance()) {
            // The deferred call may outlive the holder, so it captures a Ref that can be tested
            // rather than the raw pointer.
            engine::Ref<LocalPlayerPet> held(holder);
            time->Defer([held] {
                if (held) held->ToggleOutline(false);
            });
        }
    }
    LocalPlayerPet* holder = fakePlayerPet.Get();
    holder->SetPet(*pet);
    holder->ToggleOutline(false);
    engine::Transform* petTransform = holder->GetPetTransform();
    if (!petTransform) {
        // Without this, itemPreviewGO would go on referring to the object of an earlier pet.
        itemPreviewGO.Reset();
        return;
    }
    petTransform->SetParent(parent, false);
    petTransform->SetLocalPosition({});
    itemPreviewGO = &petTransform->GetGameObject();
    // An enabled follower writes the body's rotation in the physics step and would override the
    // turn started below.
    if (auto* follow = petTransform->GetGameObject().GetComponent<PetFollow>()) follow->SetEnabled(false);
    // The stage is not part of any world: the pet's body stays out of the physics step too.
    if (auto* body = petTransform->GetGameObject().GetComponent<physics::Rigidbody>()) body->SetEnabled(false);
    if (engine::Transform* body = petTransform->Find("PetBody")) {
        body->SetLocalPosition({});
        tween::LocalRotate(body, {0, 180, 0}, 0.2f);
    }
}

void PetPreview::RenderItemPreview() {
    if (!pet) return;
    ItemPreviewBase::RenderItemPreview();
}

render::Bounds PetPreview::GetItemBounds() const {
    auto* holder = fakePlayerPet.Get();
    return holder ? holder->GetBounds() : render::Bounds{};
}
