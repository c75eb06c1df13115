/*
 * Turns map layout documents into engine templates. RegisterMap parses a document once through
 * LoadLayout, and the map and lobby builders share that one read-only layout for as long as either
 * lives.
 */
#include "world/WorldMapTemplates.h"

#include <memory>

#include "core/Logger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "world/GameLobbyManager.h"
#include "world/LocalMapScene.h"
#include "world/MapLayoutBuilder.h"

namespace WorldMapTemplates {

engine::Result<MapLayout> LoadLayout(engine::Engine& engine, const std::string& sku) {
    const std::string path = MapLayout::kFolder + sku;
    auto text = engine.GetResources().LoadText(path);
    if (!text) return engine::Result<MapLayout>::Fail(path + ".json: " + text.Error());
    auto layout = MapLayout::Parse(text.Value(), path + ".json");
    // The document must name the sku it was found under, or one map's layout would be registered
    // at another map's path.
    if (layout && layout.Value().sku != sku)
        return engine::Result<MapLayout>::Fail(path + ".json: $.sku: names \"" + layout.Value().sku + "\"");
    return layout;
}

bool RegisterMap(engine::Engine& engine, const std::string& sku) {
    const std::string path = kFolder + sku;
    // A path already registered counts as success, and its document is not read again.
    if (engine.HasTemplate(path)) return true;
    auto layout = LoadLayout(engine, sku);
    if (!layout) {
        Logger::Error("Map layout refused: {0}", layout.Error());
        return false;
    }
    auto shared = std::make_shared<const MapLayout>(std::move(layout).Value());
    engine.RegisterTemplate(path, [shared](engine::GameObject& root) { MapLayoutBuilder::Build(*shared, root); });
    const std::string lobbyPath = GameLobbyManager::kLobbyFolder + sku;
    // A layout without a lobby registers the map alone.
    if (!shared->lobby.empty() && !engine.HasTemplate(lobbyPath))
        engine.RegisterTemplate(lobbyPath,
                                [shared](engine::GameObject& root) { MapLayoutBuilder::BuildLobby(*shared, root); });
    return true;
}

void Register(engine::Engine& engine) {
    // The built maps' objects hook into the match's map.
    LocalMapScene::Install(engine);
    // The result is not used: a refused map is logged and the rest still register.
    for (const char* sku : kPackagedMaps) RegisterMap(engine, sku);
}

}  // namespace WorldMapTemplates
