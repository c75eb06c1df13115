/*
 * Translates between layer names and numbers through one fixed table, where a name's position is
 * its layer number. Masks are built from the same lookup, one bit per name found.
 */
#include "platform/physics/PhysicsLayers.h"

#include <array>

namespace physics {
namespace {
// The order is the data: moving an entry renumbers its layer. The positions must agree with the
// constants in namespace layer, such as "Player" at 9 and "Lake" at 25.
constexpr std::array<std::string_view, 32> kNames = {"Default",
                                                     "TransparentFX",
                                                     "Ignore Raycast",
                                                     "",
                                                     "Water",
                                                     "UI",
                                                     "",
                                                     "",
                                                     "Interactuable",
                                                     "Player",
                                                     "PlayerBody",
                                                     "PlayerGhost",
                                                     "Obstacles",
                                                     "Fog",
                                                     "Color",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "Lake",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     ""};
}

int LayerMask::NameToLayer(std::string_view name) {
    // Turned away before the search, so an empty name can match no table entry.
    if (name.empty()) return -1;
    // The match is exact, including case and spaces, and the first one wins.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    // Checked before the cast, which would turn a negative layer into a huge index.
    if (layer < 0 || layer >= 32) return {};
    return std::string(kNames[static_cast<size_t>(layer)]);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name gives -1, for which Bit returns 0. "Player" and "Obstacles" set bits 9 and
    // 12, a mask of 0x1200; a repeated name changes nothing.
    for (auto n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace physics
