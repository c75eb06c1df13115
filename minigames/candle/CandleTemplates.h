#pragma once
// Template of the candle lighting mini-game.
namespace engine {
class Engine;
}

namespace CandleTemplates {

inline constexpr const char* kCandle = "Prefabs/Tasks/CandleSlideTaskWidget";

void Register(engine::Engine& engine);

}  // namespace CandleTemplates
