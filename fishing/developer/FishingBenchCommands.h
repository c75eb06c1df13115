#pragma once
// Developer console commands that run the fishing benches of the loaded map (development builds
// only): "fish-line-test", "fish-flight-test", "fish-bubble fishId weight", "fish-viewer fishId".
namespace engine {
class Engine;
}

namespace FishingBenchCommands {

// Does nothing outside development builds or when the commands are there already.
void Register(engine::Engine& engine);

}  // namespace FishingBenchCommands
