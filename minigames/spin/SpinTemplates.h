#pragma once
// Templates of the knob and wheel mini-games.
namespace engine {
class Engine;
}

namespace SpinTemplates {

inline constexpr const char* kSpinWheel = "Prefabs/Tasks/SpinWheelTaskWidget";
inline constexpr const char* kMusicBox = "Prefabs/Tasks/MusicBoxTaskWidget";

void Register(engine::Engine& engine);

}  // namespace SpinTemplates
