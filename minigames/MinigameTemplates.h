#pragma once
// Registers the templates "Prefabs/Tasks/{name}" of every mini-game family under minigames/.
namespace engine {
class Engine;
}

namespace MinigameTemplates {

// Does nothing for what is already registered.
void Register(engine::Engine& engine);

}  // namespace MinigameTemplates
