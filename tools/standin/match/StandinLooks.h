#pragma once
// Names and outfits of the stand-in players: each a different name and colour, and cosmetics
// drawn from the packaged game data for its body (never an empty slot), the same for a seed.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/net/WireTypes.h"

namespace standin {

class StandinLooks {
public:
    // The cosmetics of the game data ("cosmetics", "pets"); with none readable, the default outfit.
    static StandinLooks Load(const std::string& gameDataPath);

    // The UpdateConfig arguments of the index-th stand-in (name, colour, body, skin, hair, hat,
    // torso, pants, shoes, back, face, mouth, eyes, lips, eyebrows, pet).
    net::Values Config(int index, uint32_t seed) const;

private:
    // Item ids by slot name ("Hair", ...) and body (0 male, 1 female, 2 either).
    std::map<std::string, std::map<int, std::vector<int32_t>>> items_;
    std::vector<int32_t> pets_;
    std::vector<uint8_t> colours_;
    int32_t Pick(const std::string& slot, int body, int32_t fallback, std::mt19937& random) const;
};

}  // namespace standin
