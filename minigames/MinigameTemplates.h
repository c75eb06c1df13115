#pragma once
// Registers the templates "Prefabs/Tasks/{name}" of every mini-game family under minigames/.
#include <span>

namespace engine {
class Engine;
}

namespace MinigameTemplates {

struct Family {
    const char* folder;  // under minigames/
    void (*registerTemplates)(engine::Engine& engine);
};

// Every family, by folder.
std::span<const Family> Families();

// Does nothing for what is already registered.
void Register(engine::Engine& engine);

}  // namespace MinigameTemplates
