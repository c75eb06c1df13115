#pragma once
// The fishing mode's world templates: the lake's fish shadow, the caught-fish bodies, the rods
// and the fishing effects.
namespace engine {
class Engine;
}

namespace FishingWorldTemplates {
void Register(engine::Engine& e);
}
