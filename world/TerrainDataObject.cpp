/*
 * Keeps one terrain quad-tree in data_ and replaces it when a scene loads or the match's map
 * changes. Both events end in LoadQuadTreeFromFile, which reads a text asset, parses it and takes
 * ownership of the result. Both handlers clear the old tree before loading, so node pointers
 * handed out by SearchTree die at that moment and must not be kept.
 */
#include "world/TerrainDataObject.h"

#include <algorithm>
#include <cctype>

#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/assets/AssetManager.h"
#include "core/assets/TextAsset.h"
#include "match/GameMap.h"
#include "match/GameMapEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "world/CurrentMap.h"

namespace {
// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char may hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

void TerrainDataObject::OnCreate() {
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &TerrainDataObject::OnMapUpdated);
        events->AddListener(this, &TerrainDataObject::OnSceneLoaded);
        listening_ = true;
    }
    // The active scene may have loaded before the listeners were added, so its tree is read here
    // instead of waiting for an event.
    LoadQuadTreeForScene(GetEngine().ActiveScene().Name());
}

void TerrainDataObject::OnDestroy() {
    Singleton<TerrainDataObject>::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance()) {
            events->RemoveListener(this, &TerrainDataObject::OnMapUpdated);
            events->RemoveListener(this, &TerrainDataObject::OnSceneLoaded);
        }
    listening_ = false;
    ClearOldData();
}

TerrainTypes TerrainDataObject::GetTerrainType(engine::Vector3 position) {
    // Asked before Instance, so that a floor query does not bring the service into being.
    if (!HasInstance()) return TerrainTypes::InvalidTerrain;
    auto* self = Instance();
    const TerrainDataNode* node = self ? self->SearchTree(position) : nullptr;
    return node ? node->GetTerrainType() : TerrainTypes::InvalidTerrain;
}

bool TerrainDataObject::Load() {
    auto* self = Instance();
    return self && self->HasInitialized();
}

const TerrainDataNode* TerrainDataObject::SearchTree(engine::Vector3 position) const {
    return data_ ? data_->Search(position) : nullptr;
}

std::string TerrainDataObject::GetCurrentMapName() const {
    if (const GameRunner* runner = GameRunner::Current())
        if (const GameMap* map = runner->LocalMap()) {
            const std::string sku = CurrentMap::SkuOf(map->id);
            if (!sku.empty()) return Lower(sku);
        }
    return kDefaultMap;
}

std::string TerrainDataObject::GetTerrainDataForScene(const std::string& sceneName) const {
    if (sceneName == "GameScene") return GetCurrentMapName();
    if (sceneName == "MainMenuScene") return Lower(sceneName);
    return kDefaultMap;
}

void TerrainDataObject::LoadQuadTreeForScene(const std::string& sceneName) {
    ClearOldData();
    LoadQuadTreeFromFile(StringFormat(TERRAIN_DATA_PATH, GetTerrainDataForScene(sceneName)));
}

bool TerrainDataObject::LoadQuadTreeFromFile(const std::string& path) {
    auto* assets = AssetManager::Instance();
    auto text = assets ? assets->GetAsset<TextAsset>(path) : nullptr;
    if (!text) {
        Logger::Error("No terrain data for: {0}", path);
        return false;
    }
    std::string error;
    auto data = ParseTerrainData(text->text, error);
    if (!data) {
        Logger::Error("No terrain data for: {0} ({1})", path, error);
        return false;
    }
    // Reached only after a good parse. A failure leaves data_ untouched, so it is the callers'
    // earlier ClearOldData that leaves the service without a tree.
    data_ = std::move(data);
    return true;
}

void TerrainDataObject::ClearOldData() {
    if (!data_) return;
    for (auto& section : data_->terrainSections) {
        if (section && section->quadRoot) section->quadRoot->ClearChildrenData();
        section.reset();
    }
    data_.reset();
}

void TerrainDataObject::OnSceneLoaded(const SceneLoadedEvent& e) { LoadQuadTreeForScene(e.name); }

void TerrainDataObject::OnMapUpdated(const GameMapUpdatedEvent& e) {
    // No map counts as id 0, the value HasMap reads as none.
    const int32_t newId = e.map ? e.map->id : 0;
    // Another map's ground is unknown until it is read again.
    if (newId != mapId) bounds = engine::Rect{};
    mapId = newId;
    mapSku = CurrentMap::SkuOf(newId);
    // The id and sku are already updated here, but without a map or a known sku the current tree
    // stays. An update with the same id keeps the bounds yet still reloads the tree.
    if (!e.map || mapSku.empty()) return;
    ClearOldData();
    LoadQuadTreeFromFile(StringFormat(TERRAIN_DATA_PATH, mapSku));
}
