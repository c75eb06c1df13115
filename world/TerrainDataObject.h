#pragma once
// The terrain service: holds the quad-tree of the current scene or map, loaded from
// "Data/TerrainData/{0}-terraindata", and answers what the floor is at a point.
#include <cstdint>
#include <memory>
#include <string>

#include "core/SceneLoadedEvent.h"
#include "core/Singleton.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector3.h"
#include "world/TerrainData.h"

struct GameMapUpdatedEvent;

class TerrainDataObject : public Singleton<TerrainDataObject> {
public:
    static constexpr const char* TERRAIN_DATA_PATH = "Data/TerrainData/{0}-terraindata";
    static constexpr const char* kDefaultMap = "map-spaceship";

    int32_t mapId = 0;  // 0: no map yet
    std::string mapSku;
    // The walkable ground on the x/z plane; empty until known.
    engine::Rect bounds{};

    bool HasMap() const { return mapId != 0; }
    void SetBounds(engine::Rect value) { bounds = value; }

    // InvalidTerrain when the service is gone, holds no tree, or no section holds the position.
    static TerrainTypes GetTerrainType(engine::Vector3 position);
    // Creates the service on first call; whether it has been initialised.
    static bool Load();

    const TerrainDataNode* SearchTree(engine::Vector3 position) const;
    void LoadQuadTreeForScene(const std::string& sceneName);
    // False (logged) when the resource is missing or bad; the service then has no tree.
    bool LoadQuadTreeFromFile(const std::string& path);
    // The file key of a scene: the current map name for "GameScene", "mainmenuscene" for
    // "MainMenuScene", else the default map.
    std::string GetTerrainDataForScene(const std::string& sceneName) const;
    // The lower-cased sku of the runner's local map, else the default map.
    std::string GetCurrentMapName() const;
    void ClearOldData();
    void SetTerrainData(std::unique_ptr<TerrainData> data) { data_ = std::move(data); }
    const TerrainData* GetTerrainData() const { return data_.get(); }

protected:
    // Listens from creation on, whether placed with the map or made on first use.
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnMapUpdated(const GameMapUpdatedEvent& e);
    void OnSceneLoaded(const SceneLoadedEvent& e);
    bool listening_ = false;
    std::unique_ptr<TerrainData> data_;
};
