/*
 * Builds, places and drops one pet object and passes the holder's state on to its PetFollow.
 * SetPet is the entry: it clears the old pet, instantiates the new one, then hands it target, body
 * and alpha, so the player and body pointers and the cosmetic flag must be set before it. Later
 * calls reach the pet through currentPet and skip it when there is none. While isTargetDeath is
 * set, OnUpdate drives the alpha and SetAlpha stands back.
 */
#include "characters/LocalPlayerPet.h"

#include "characters/PetFollow.h"
#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/GameObjectExtensions.h"
#include "core/assets/AssetManager.h"
#include "core/assets/PrefabAsset.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "ui/CosmeticRoomClosedEvent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "world/LocalPlayerVision.h"

void LocalPlayerPet::OnCreate() {
    outlinePropertyBlock.emplace();
    if (auto* events = EventManager::Instance()) events->AddListener(this, &LocalPlayerPet::OnCosmeticRoomClosed);
}

void LocalPlayerPet::OnDestroy() {
    CleanCurrentPet();
    if (Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance())
            events->RemoveListener(this, &LocalPlayerPet::OnCosmeticRoomClosed);
}

void LocalPlayerPet::OnCosmeticRoomClosed(const CosmeticRoomClosedEvent&) { ToggleOutline(true); }

void LocalPlayerPet::SetPet(const DataPet& pet) {
    if (pet.internalName.empty()) return;
    // The pet in force: a fresh holder records pet 1 without wearing it, so only a pet that is
    // actually there counts (otherwise pet 1 could never be put on).
    if (pet.id == petId && (petObject || pet.internalName == "None")) return;
    if (pet.internalName == "None") {
        petId = pet.id;
        CleanCurrentPet();
        return;
    }
    // The old pet goes before the new template is looked up, so a failed load leaves no pet but
    // the former petId. As petObject is then empty, a later request for that same id does not
    // count as in force and builds the pet again.
    CleanCurrentPet();
    auto* assets = AssetManager::Instance();
    auto prefab = assets ? assets->GetAsset<PrefabAsset>(StringFormat(kPetTemplate, pet.internalName)) : nullptr;
    engine::GameObject* made = prefab ? prefab->Instantiate(nullptr) : nullptr;
    if (!made) return;
    petObject = made;
    petId = pet.id;
    currentPet = made->GetComponent<PetFollow>();
    if (auto* follow = currentPet.Get()) {
        follow->SetIsCosmeticPet(isCosmeticPet);
        follow->SetTarget(player);
        follow->SetTargetBody(playerBody);
        follow->SetIsTargetDeath(false);
        follow->SetAlpha(1);
    }
    if (isCosmeticPet) {
        // Beside the holder along the world x axis: a holder at x = 1000 gets its pet at x =
        // 999.19.
        made->GetTransform().SetPosition(GetTransform().Position() - engine::Vector3::Right() * 0.81f);
        if (playerBody) GameObjectExtensions::SetLayer(*made, playerBody->GetGameObject().Layer(), true);
    } else if (player) {
        engine::Vector3 at = player->Position();
        // One unit from the player towards the world origin: from (3, 0, 4) the unit direction is
        // (0.6, 0, 0.8), so the pet starts at (2.4, 0, 3.2).
        made->GetTransform().SetPosition(at - at.Normalized());
    }
}

void LocalPlayerPet::SetIsPlayerDeath(bool dead) {
    isTargetDeath = dead;
    if (auto* follow = currentPet.Get()) follow->SetIsTargetDeath(dead);
}

void LocalPlayerPet::SetAlpha(float alpha) {
    if (isTargetDeath) return;
    if (auto* follow = currentPet.Get()) follow->SetAlpha(alpha);
}

void LocalPlayerPet::Show() {
    if (auto* follow = currentPet.Get()) follow->GetGameObject().SetActive(true);
}

void LocalPlayerPet::Hide() {
    if (auto* follow = currentPet.Get()) follow->GetGameObject().SetActive(false);
}

engine::Transform* LocalPlayerPet::GetPetTransform() const {
    auto* follow = currentPet.Get();
    return follow ? &follow->GetTransform() : nullptr;
}

std::vector<render::Renderer*> LocalPlayerPet::GetPetRenderers() const {
    auto* follow = currentPet.Get();
    if (!follow) return {};
    return follow->GetGameObject().GetComponentsInChildren<render::Renderer>();
}

render::Bounds LocalPlayerPet::GetBounds() const {
    auto* follow = currentPet.Get();
    if (!follow) return {};
    auto meshes = follow->GetGameObject().GetComponentsInChildren<render::SkinnedMeshRenderer>(true);
    if (meshes.empty()) return {};
    // Starts from the first mesh, since growing an all-zero box would pull the world origin into
    // the union.
    render::Bounds b = meshes.front()->WorldBounds();
    for (size_t i = 1; i < meshes.size(); ++i) b.Encapsulate(meshes[i]->WorldBounds());
    // With the pet at (10, 0, 0) and the union centred at (10, 1, 0), the centre becomes (0, 1,
    // 0); the size is untouched.
    b.center = b.center - follow->GetTransform().Position();
    return b;
}

void LocalPlayerPet::ToggleOutline(bool state) {
    if (!outlinePropertyBlock) outlinePropertyBlock.emplace();
    for (auto* r : GetPetRenderers()) {
        // One block serves the renderers in turn, so it is refilled from each before the write;
        // otherwise the previous renderer's values would be carried over.
        r->GetPropertyBlock(*outlinePropertyBlock);
        outlinePropertyBlock->SetFloat("_Extrusion", state ? kOutlineWidth : 0.0f);
        r->SetPropertyBlock(*outlinePropertyBlock);
    }
}

void LocalPlayerPet::CleanCurrentPet() {
    if (auto* follow = currentPet.Get()) {
        follow->SetTarget(nullptr);
        follow->SetTargetBody(nullptr);
        follow->SetIsTargetDeath(false);
    }
    currentPet.Reset();
    if (auto* go = petObject.Get()) engine::Destroy(go);
    petObject.Reset();
}

void LocalPlayerPet::OnUpdate() {
    GameRunner* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    auto* follow = currentPet.Get();
    if (!local || !isTargetDeath || !follow || !follow->GetGameObject().ActiveInHierarchy()) return;
    // A dead local player sees the dead owner's pet in full. A living one sees it by distance
    // against the vision radius, with 12 standing in when there is no vision component.
    if (local->isDead) {
        follow->SetAlpha(1);
        return;
    }
    auto* vision = local->vision.Get();
    const float radius = vision ? vision->radius : 12.0f;
    follow->SetAlpha(GamePlayer::DistanceAlpha(
        radius, engine::Vector3::Distance(follow->GetTransform().Position(), local->Position())));
}
