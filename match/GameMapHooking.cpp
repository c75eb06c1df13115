// Building the map from its template and filling the map's tables.
#include <string>

#include "core/Logger.h"
#include "core/assets/AssetManager.h"
#include "core/assets/PrefabAsset.h"
#include "core/audio/emitters/SFXAudio.h"
#include "fishing/LocalMapLake.h"
#include "match/GameMap.h"
#include "match/GameMapScene.h"
#include "match/GamePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

// Only the references are dropped here; the old scene objects go with the root that BuildMap
// destroys first.
void GameMap::ClearTables() {
    rooms.clear();
    doors.clear();
    vents.clear();
    cameraNetworks.clear();
    sabotages.clear();
    taskTriggers.clear();
    soundEffects.clear();
    lakes.clear();
    vitals.Reset();
    adminMap.Reset();
    camerasRoom.Reset();
}

void GameMap::BuildMap() {
    // A repeated map id replaces the map built before.
    if (auto* previous = rootTransform.Get()) engine::Destroy(&previous->GetGameObject());
    rootTransform.Reset();
    ClearTables();

    // Checked after the clean-up, so a failed build leaves the map with empty tables and no root
    // instead of entries from the map before.
    if (!data) {
        Logger::Error("Unable to instantiate map because data not found...");
        return;
    }
    auto* assets = AssetManager::Instance();
    auto prefab = assets ? assets->GetAsset<PrefabAsset>(kTemplateFolder + data->sku) : nullptr;
    engine::GameObject* root = prefab ? prefab->Instantiate(&GetTransform()) : nullptr;
    if (!root) {
        Logger::Error("Unable to instantiate map because prefab not found...");
        return;
    }
    rootTransform = &root->GetTransform();
    // Without an installed scene the rooms, doors, vents, machines and the other tables it fills
    // stay empty, but the sounds and lakes below are still hooked.
    GameMapScene* scene = Scene();
    if (scene) scene->HookObjects(*this, *root);
    HookSoundEffects(*root);
    if (scene) scene->HookMachines(*this, *root);
    HookLakes(*root);
}

void GameMap::HookSoundEffects(engine::GameObject& root) {
    for (SFXAudio* sound : root.GetComponentsInChildren<SFXAudio>()) {
        // A sound that already has its own lookup keeps it. The lookup is in place before Init
        // runs.
        if (!sound->playerOfCollider)
            sound->playerOfCollider = [](const engine::GameObject& other) {
                // The search goes up through the parents, so a collider on a child of the player
                // still counts as that player; anything outside a player gives None.
                const GamePlayer* player = other.GetComponentInParent<GamePlayer>();
                if (!player) return SFXColliderOwner::None;
                return player->IsLocalPlayer() ? SFXColliderOwner::LocalPlayer : SFXColliderOwner::OtherPlayer;
            };
        sound->Init();
        soundEffects.emplace_back(sound);
    }
}

void GameMap::HookLakes(engine::GameObject& root) {
    for (LocalMapLake* lake : root.GetComponentsInChildren<LocalMapLake>()) {
        lake->Init();
        lakes.emplace_back(lake);
    }
}
