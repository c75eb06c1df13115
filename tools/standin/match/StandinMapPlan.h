#pragma once
// What a stand-in player knows of one map from its layout document and the game data: the
// walkable ground, the consoles of each task in step order, the vents, doors, sabotage points,
// emergency button, rooms, lake and fish shop counters. Doors, vents and sabotage points are
// numbered from 1 in the document's order, each kind on its own, as the client numbers them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/standin/match/StandinNavGrid.h"
#include "world/MapLayout.h"

namespace standin {

struct StandinMapPlan {
    struct Vent {
        engine::Vector2 at;
        std::vector<uint8_t> connections;
    };
    struct Room {
        std::string id;
        NavBox area;
        std::optional<GameRoomType> type;
        std::vector<engine::Vector2> spawns;
    };
    struct Sabotage {
        GameSabotageType kind = GameSabotageType::Door;
        // Repair consoles with the completion id (from 1) the client sends for each.
        std::vector<std::pair<engine::Vector2, uint8_t>> repairs;
    };

    std::string sku;
    std::unique_ptr<StandinNavGrid> grid;
    std::map<std::string, engine::Vector2> consoles;
    // Task id -> its steps' consoles, in step order (tasks whose consoles are all on this map).
    std::map<int32_t, std::vector<engine::Vector2>> taskSteps;
    std::map<uint8_t, Vent> vents;
    std::map<uint8_t, NavBox> doors;
    std::map<uint8_t, Sabotage> sabotages;
    std::optional<engine::Vector2> button;
    std::vector<Room> rooms;
    std::optional<NavBox> lake;
    // The fish shop's counters: where a player stands to buy, and to sell.
    std::optional<engine::Vector2> fishShopBuy, fishShopSell;

    const Room* RoomOf(GameRoomType type) const;
};

// Task id -> the console names of its steps (from the game data's task lists).
using TaskConsoles = std::map<int32_t, std::vector<std::string>>;

// Builds the plan of a parsed layout.
std::unique_ptr<StandinMapPlan> BuildMapPlan(const MapLayout& layout, const TaskConsoles& tasks);

// Plans of every map of the game data whose layout lies in mapsFolder ("<sku>.json"), by map id.
// An unreadable game data file sets error; a map without a layout is left out.
std::map<int32_t, std::shared_ptr<const StandinMapPlan>> LoadMapPlans(const std::string& gameDataPath,
                                                                      const std::string& mapsFolder,
                                                                      std::string& error);

}  // namespace standin
