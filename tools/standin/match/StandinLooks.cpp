/*
 * Loads cosmetic ids from JSON into pools by slot and body, then composes a player's look by
 * drawing from them. Config makes its own generator from seed and index, so no state carries over
 * between calls and the same pair over the same data repeats its look on one standard library. The
 * draws share that generator in a fixed sequence, so adding, removing or reordering one changes
 * the choices after it.
 */
#include "tools/standin/match/StandinLooks.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace standin {

namespace {

constexpr const char* kNames[] = {"Ada",   "Bram",  "Cleo", "Dario", "Esme", "Felix", "Greta", "Hugo",
                                  "Ines",  "Jonas", "Kira", "Lars",  "Mina", "Nico",  "Oona",  "Pavel",
                                  "Quinn", "Rosa",  "Sami", "Tove",  "Ulla", "Viggo", "Wren",  "Yara"};
constexpr size_t kNameCount = sizeof(kNames) / sizeof(kNames[0]);

// The default outfit of the client's character, for slots the game data leaves empty.
constexpr int32_t kSkin = 53, kMaleHair = 461, kFemaleHair = 100, kHat = 1000, kTorso = 2000, kPants = 4000,
                  kShoes = 5000, kBack = 6000, kFace = 7000, kMouth = 8000, kEyes = 9000, kLips = 9500,
                  kEyebrows = 10000;

}  // namespace

StandinLooks StandinLooks::Load(const std::string& path) {
    StandinLooks looks;
    std::ifstream in(path);
    // A file that cannot be opened also parses to a discarded value, so it ends in the empty looks
    // returned below.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (!data.is_object()) return looks;
    if (auto c = data.find("cosmetics"); c != data.end() && c->is_array())
        for (const auto& item : *c) {
            if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer() ||
                !item.contains("type") || !item["type"].is_string())
                continue;
            std::string gender =
                item.contains("gender") && item["gender"].is_string() ? item["gender"].get<std::string>() : "";
            if (gender == "Monster") continue;  // a monster's look is the hide-and-seek seeker's
            // An absent or unknown gender goes to pool 2, which Pick offers to both bodies.
            const int body = gender == "Male" ? 0 : gender == "Female" ? 1 : 2;
            looks.items_[item["type"].get<std::string>()][body].push_back(item["id"].get<int32_t>());
        }
    if (auto p = data.find("pets"); p != data.end() && p->is_array())
        for (const auto& pet : *p)
            if (pet.is_object() && pet.contains("id") && pet["id"].is_number_integer())
                looks.pets_.push_back(pet["id"].get<int32_t>());
    if (auto c = data.find("colors"); c != data.end() && c->is_array())
        for (const auto& colour : *c)
            if (colour.is_object() && colour.contains("id") && colour["id"].is_number_integer()) {
                const int id = colour["id"].get<int>();
                // Colours are kept as bytes; without the range check 256 would wrap to 0.
                if (id >= 0 && id <= 255) looks.colours_.push_back(uint8_t(id));
            }
    return looks;
}

// Joins the body's own pool with the shared one and drops negative ids: {10, 11} for body 0 and
// {12, -1} for either give {10, 11, 12}. An empty pool returns the fallback without drawing, so
// the generator does not advance.
int32_t StandinLooks::Pick(const std::string& slot, int body, int32_t fallback, std::mt19937& random) const {
    std::vector<int32_t> pool;
    if (auto it = items_.find(slot); it != items_.end()) {
        for (int b : {body, 2})
            if (auto list = it->second.find(b); list != it->second.end())
                pool.insert(pool.end(), list->second.begin(), list->second.end());
    }
    pool.erase(std::remove_if(pool.begin(), pool.end(), [](int32_t id) { return id < 0; }), pool.end());
    if (pool.empty()) return fallback;
    return pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random)];
}

net::Values StandinLooks::Config(int index, uint32_t seed) const {
    // Unsigned arithmetic wraps by definition, and the odd factor on index gives different indexes
    // different generator seeds under one seed.
    std::mt19937 random(seed * 2654435761u + uint32_t(index) * 40503u + 17u);
    // 7 and 24 share no factor, so 24 successive indexes get 24 different names. Seed 5 gives
    // positions 5, 12, 19, 2.
    const size_t name = (size_t(seed) + size_t(index) * 7) % kNameCount;
    // Without loaded colours the index cycles through 1 to 12, so index 12 gets 1 again.
    const uint8_t colour = colours_.empty() ? uint8_t(1 + index % 12) : colours_[size_t(index) % colours_.size()];
    const int body = int(random() % 2);
    int32_t skin = Pick("Skin", body, kSkin, random);
    // Skin is sent as a byte, so an id that does not fit is replaced by the default rather than
    // cut short.
    if (skin < 0 || skin > 255) skin = kSkin;
    net::Values config;
    // Four leading values, eleven slots and the pet make 16; their order is the argument order of
    // UpdateConfig.
    config.reserve(16);
    config.emplace_back(std::string(kNames[name]));
    config.emplace_back(colour);
    config.emplace_back(uint8_t(body));
    config.emplace_back(uint8_t(skin));
    for (auto [slot, fallback] :
         std::initializer_list<std::pair<const char*, int32_t>>{{"Hair", body ? kFemaleHair : kMaleHair},
                                                                {"Hat", kHat},
                                                                {"Torso", kTorso},
                                                                {"Pants", kPants},
                                                                {"Shoes", kShoes},
                                                                {"Backpack", kBack},
                                                                {"Face", kFace},
                                                                {"Mouth", kMouth},
                                                                {"Eyes", kEyes},
                                                                {"Lips", kLips},
                                                                {"Eyebrows", kEyebrows}})
        config.push_back(Pick(slot, body, fallback, random));
    config.push_back(pets_.empty() ? int32_t(0) : pets_[random() % pets_.size()]);
    return config;
}

}  // namespace standin
