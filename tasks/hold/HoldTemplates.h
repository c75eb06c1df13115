#pragma once
// Templates of the hold-button mini-games.
namespace engine {
class Engine;
}

namespace HoldTemplates {

inline constexpr const char* kHold = "Prefabs/Tasks/HoldButtonTaskWidget";
inline constexpr const char* kHoldXTimes = "Prefabs/Tasks/HoldButtonXTimesTaskWidget";

void Register(engine::Engine& engine);

}  // namespace HoldTemplates
