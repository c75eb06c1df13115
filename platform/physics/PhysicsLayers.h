#pragma once
// Physics layers by name. A layer is the GameObject's layer number (0..31); a mask has one bit
// per layer. The names are the project's layer table.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace physics {

struct LayerMask {
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
    static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
};

// The fixed layer numbers of the project.
namespace layer {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
inline constexpr int Interactuable = 8;
inline constexpr int Player = 9;
inline constexpr int PlayerBody = 10;
inline constexpr int PlayerGhost = 11;
inline constexpr int Obstacles = 12;
inline constexpr int Fog = 13;
inline constexpr int Color = 14;
inline constexpr int Lake = 25;
}  // namespace layer

}  // namespace physics
