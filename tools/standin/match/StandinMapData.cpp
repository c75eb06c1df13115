#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/standin/match/MatchRefereeHost.h"
#include "world/MapLayout.h"

namespace standin {

static_assert(uint8_t(MatchReferee::SabotageKind::StickyBugs) == uint8_t(GameSabotageType::StickyBugs) &&
              uint8_t(MatchReferee::SabotageKind::Network) == uint8_t(GameSabotageType::Network));
static_assert(uint8_t(MatchReferee::Room::Meeting) == uint8_t(GameRoomType::Meeting));

// The map names of the game data ("map_spaceship") name the layout documents ("map-spaceship").
StandinMaps ReadMaps(const std::string& gameDataPath, const std::string& mapsFolder, std::string& error) {
    StandinMaps out;
    std::ifstream in(gameDataPath);
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (!in.is_open() || data.is_discarded() || !data.is_object() || !data.contains("maps") ||
        !data["maps"].is_array()) {
        error = gameDataPath + ": no map list";
        return out;
    }
    for (const auto& m : data["maps"]) {
        if (!m.is_object()) continue;
        auto id = m.find("id"), name = m.find("name");
        if (id == m.end() || name == m.end() || !id->is_number_integer() || !name->is_string()) continue;
        std::string file = name->get<std::string>();
        for (char& c : file)
            if (c == '_') c = '-';
        const auto path = std::filesystem::path(mapsFolder) / (file + ".json");
        std::ifstream layoutFile(path);
        if (!layoutFile) continue;  // a map without a layout has no sabotages or spawn points
        std::stringstream text;
        text << layoutFile.rdbuf();
        auto layout = MapLayout::Parse(text.str(), path.string());
        if (!layout) {
            error = layout.Error();
            return {};
        }
        const int32_t mapId = id->get<int32_t>();
        // Sabotage points are numbered 1, 2, ... in the document's order, as the client numbers them.
        uint8_t next = 1;
        auto rooms = [&](const std::vector<MapLayoutObject>& objects) {
            for (const auto& o : objects) {
                if (o.kind == MapLayoutKind::Sabotage)
                    out.sabotages[mapId][next++] = static_cast<MatchReferee::SabotageKind>(o.sabotage);
                if (o.kind != MapLayoutKind::Room || !o.roomType) continue;
                auto& points = out.spawns[mapId][static_cast<MatchReferee::Room>(*o.roomType)];
                for (const auto& p : o.spawns) points.push_back(net::Vector3{p.x, 0, p.y});
            }
        };
        rooms(layout.Value().objects);
        rooms(layout.Value().lobby);
        // A map without a lobby room waits in its spawn room, as the client's map has it.
        auto& spawns = out.spawns[mapId];
        if (spawns[MatchReferee::Room::Lobby].empty())
            spawns[MatchReferee::Room::Lobby] = spawns[MatchReferee::Room::Spawn];
        out.layouts[mapId] = std::make_shared<const MapLayout>(std::move(layout).Value());
    }
    return out;
}

}  // namespace standin
