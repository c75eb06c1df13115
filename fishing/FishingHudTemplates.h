#pragma once
// The fishing mode's pieces of the match HUD: the fishing button, the cast strength meter and
// the reel game.
namespace engine {
class Transform;
}

namespace FishingHudTemplates {
void Build(engine::Transform& hud);
}
