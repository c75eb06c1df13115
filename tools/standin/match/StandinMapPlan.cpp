/*
 * Turns map layouts into plans the agents can navigate by: a walking grid plus the places of
 * doors, vents, sabotages, rooms and consoles. LoadMapPlans gathers the consoles of the tasks
 * once, then calls BuildMapPlan for each map that has a layout file. There a first pass collects
 * solids, bounds and numbers; the grid can only be built after it, and doors, teleporters and vent
 * links are added last. Doors and vents are counted again in those later passes, so the passes
 * must visit them in the same order.
 */
#include "tools/standin/match/StandinMapPlan.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace standin {

namespace {

// The emergency button's solid base (the layout builder's size).
constexpr engine::Vector2 kButtonSize{1.0f, 1.0f};
// Added on every side of the map, hence twice in the width and depth of the bounds.
constexpr float kBoundsMargin = 2.0f;

// Doors are left out because they go into the grid as switchable boxes, and the emergency button
// because BuildMapPlan adds it with a fixed size.
bool StopsWalking(MapLayoutKind kind) {
    switch (kind) {
        case MapLayoutKind::Wall:
        case MapLayoutKind::Obstacle:
        case MapLayoutKind::Lake:
        case MapLayoutKind::LobbySettings:
        case MapLayoutKind::LobbyWardrobe:
        case MapLayoutKind::FishShopBuy:
        case MapLayoutKind::FishShopSell:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The first match in layout order wins. The pointer leads into this plan's rooms, so it must not
// outlive the plan.
const StandinMapPlan::Room* StandinMapPlan::RoomOf(GameRoomType type) const {
    for (const Room& r : rooms)
        if (r.type == type) return &r;
    return nullptr;
}

std::unique_ptr<StandinMapPlan> BuildMapPlan(const MapLayout& layout, const TaskConsoles& tasks) {
    auto plan = std::make_unique<StandinMapPlan>();
    plan->sku = layout.sku;
    // Main objects come before the lobby's, which settles the numbers of doors, vents and
    // sabotages. The pointers lead into layout and serve only during this call.
    std::vector<const MapLayoutObject*> all;
    for (const auto& o : layout.objects) all.push_back(&o);
    for (const auto& o : layout.lobby) all.push_back(&o);

    // Starts inside out, with the minimum above the maximum, so the first object sets all four
    // edges.
    float x0 = std::numeric_limits<float>::max(), z0 = x0, x1 = -x0, z1 = -x0;
    std::vector<NavBox> solids;
    std::map<std::string, uint8_t> ventNumbers;
    uint8_t doors = 0, vents = 0, sabotages = 0;
    for (const MapLayoutObject* o : all) {
        const engine::Vector2 extent = o->size / 2;
        x0 = std::min(x0, o->at.x - extent.x), x1 = std::max(x1, o->at.x + extent.x);
        z0 = std::min(z0, o->at.y - extent.y), z1 = std::max(z1, o->at.y + extent.y);
        if (StopsWalking(o->kind)) solids.push_back({o->at, o->size});
        switch (o->kind) {
            case MapLayoutKind::EmergencyButton:
                solids.push_back({o->at, kButtonSize});
                plan->button = o->at;
                break;
            case MapLayoutKind::Console:
                plan->consoles[o->id] = o->at;
                break;
            case MapLayoutKind::Door:
                // Numbers start at 1, and doors past the limit are left out of both the plan and
                // the grid.
                if (doors < MapLayout::kMaxNumbered) plan->doors[++doors] = {o->at, o->size};
                break;
            case MapLayoutKind::Vent:
                if (vents < MapLayout::kMaxNumbered) {
                    // Remembered by id because a connection may name a vent that comes later in
                    // the layout; the links are resolved in a later pass.
                    ventNumbers[o->id] = ++vents;
                    plan->vents[vents].at = o->at;
                }
                break;
            case MapLayoutKind::Sabotage: {
                if (sabotages >= MapLayout::kMaxNumbered) break;
                StandinMapPlan::Sabotage& s = plan->sabotages[++sabotages];
                s.kind = o->sabotage;
                // Counts only tasks with exactly one console. If the first is found, the second
                // has two consoles, the third names an unknown console and the fourth is found,
                // the repairs get 1 and 3: the second takes no number, the third uses up 2.
                uint8_t completion = 1;
                for (int32_t task : o->tasks) {
                    auto steps = tasks.find(task);
                    if (steps == tasks.end() || steps->second.size() != 1) continue;
                    auto console =
                        std::find_if(layout.objects.begin(), layout.objects.end(), [&](const MapLayoutObject& c) {
                            return c.kind == MapLayoutKind::Console && c.id == steps->second.front();
                        });
                    if (console != layout.objects.end()) s.repairs.push_back({console->at, completion});
                    // After 255 the byte wraps to 0, which ends the loop before a number is used
                    // twice.
                    if (++completion == 0) break;
                }
                break;
            }
            case MapLayoutKind::Room:
                plan->rooms.push_back({o->id, {o->at, o->size}, o->roomType, o->spawns});
                break;
            case MapLayoutKind::Lake:
                plan->lake = NavBox{o->at, o->size};
                break;
            case MapLayoutKind::FishShopBuy:
                plan->fishShopBuy = o->at;
                break;
            case MapLayoutKind::FishShopSell:
                plan->fishShopSell = o->at;
                break;
            default:
                break;
        }
    }
    // With no objects the inside-out limits would remain; zeros give a 4 by 4 box around the
    // origin instead.
    if (all.empty()) x0 = z0 = x1 = z1 = 0;
    // Objects spanning 0 to 10 on one axis give a centre of 5 and a size of 14.
    const NavBox bounds{{(x0 + x1) / 2, (z0 + z1) / 2}, {x1 - x0 + 2 * kBoundsMargin, z1 - z0 + 2 * kBoundsMargin}};
    plan->grid = std::make_unique<StandinNavGrid>(bounds, solids);
    // Counted again over the same list with the same limit, so a grid door has the same number as
    // in plan->doors, the number SetBlocked is later called with.
    doors = 0;
    for (const MapLayoutObject* o : all)
        if (o->kind == MapLayoutKind::Door && doors < MapLayout::kMaxNumbered) {
            ++doors;
            plan->grid->AddSwitchable(doors, {o->at, o->size}, o->start == GameDoorState::Closed);
        }
    for (const auto& o : layout.objects) {
        if (o.kind != MapLayoutKind::Teleporter) continue;
        // The hop leads one way, from the teleporter's box to its target's position; the way back
        // needs the other teleporter to name this one. An unknown target adds no hop.
        auto target = std::find_if(layout.objects.begin(), layout.objects.end(), [&](const MapLayoutObject& t) {
            return t.kind == MapLayoutKind::Teleporter && t.id == o.target;
        });
        if (target != layout.objects.end()) plan->grid->AddHop({o.at, o.size}, target->at);
    }
    // Counting the main objects alone repeats the first pass's numbers, since that pass took them
    // before the lobby's. Connections to unknown ids are dropped.
    vents = 0;
    for (const auto& o : layout.objects)
        if (o.kind == MapLayoutKind::Vent && vents < MapLayout::kMaxNumbered) {
            auto& v = plan->vents[++vents];
            for (const auto& id : o.connections)
                if (auto n = ventNumbers.find(id); n != ventNumbers.end()) v.connections.push_back(n->second);
        }
    for (const auto& [task, names] : tasks) {
        std::vector<engine::Vector2> steps;
        for (const auto& name : names)
            if (auto c = plan->consoles.find(name); c != plan->consoles.end()) steps.push_back(c->second);
        // A task is kept only if all its consoles are on this map: three names with two found give
        // no entry. The steps keep the order of the names.
        if (!names.empty() && steps.size() == names.size()) plan->taskSteps[task] = std::move(steps);
    }
    return plan;
}

namespace {

// Both lists fill one map, so a sabotage task replaces an ordinary task with the same id. Actions
// without a console are passed over, and a task left with none keeps an empty list, which
// BuildMapPlan ignores.
TaskConsoles ReadTaskConsoles(const nlohmann::json& data) {
    TaskConsoles out;
    for (const char* list : {"tasks", "sabotageTask"}) {
        auto it = data.find(list);
        if (it == data.end() || !it->is_array()) continue;
        for (const auto& t : *it) {
            if (!t.is_object() || !t.contains("id") || !t["id"].is_number_integer()) continue;
            auto actions = t.find("actions");
            if (actions == t.end() || !actions->is_array()) continue;
            std::vector<std::string> consoles;
            for (const auto& a : *actions)
                if (a.is_object() && a.contains("attachTo") && a["attachTo"].is_string())
                    consoles.push_back(a["attachTo"].get<std::string>());
            out[t["id"].get<int32_t>()] = std::move(consoles);
        }
    }
    return out;
}

}  // namespace

std::map<int32_t, std::shared_ptr<const StandinMapPlan>> LoadMapPlans(const std::string& gameDataPath,
                                                                      const std::string& mapsFolder,
                                                                      std::string& error) {
    std::map<int32_t, std::shared_ptr<const StandinMapPlan>> out;
    std::ifstream in(gameDataPath);
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    // Parsing has already run by now, even on a file that did not open; that case is caught here
    // too.
    if (!in.is_open() || data.is_discarded() || !data.is_object() || !data.contains("maps") ||
        !data["maps"].is_array()) {
        error = gameDataPath + ": no map list";
        return out;
    }
    const TaskConsoles tasks = ReadTaskConsoles(data);
    for (const auto& m : data["maps"]) {
        if (!m.is_object()) continue;
        auto id = m.find("id"), sku = m.find("sku");
        if (id == m.end() || sku == m.end() || !id->is_number_integer() || !sku->is_string()) continue;
        const auto path = std::filesystem::path(mapsFolder) / (sku->get<std::string>() + ".json");
        std::ifstream file(path);
        // A map without a layout file gets no plan, and Grid in the crew then returns null for it.
        if (!file) continue;
        std::stringstream text;
        text << file.rdbuf();
        auto layout = MapLayout::Parse(text.str(), path.string());
        if (!layout) {
            error = layout.Error();
            // One layout that fails to parse discards the plans already built, so the caller gets
            // an empty map along with the error.
            return {};
        }
        // The layout is destroyed at the end of each round, so a plan must not keep pointers into
        // it.
        out[id->get<int32_t>()] = BuildMapPlan(layout.Value(), tasks);
    }
    return out;
}

}  // namespace standin
