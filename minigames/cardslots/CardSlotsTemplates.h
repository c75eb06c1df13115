#pragma once
// Template of the card slots mini-game.
namespace engine {
class Engine;
}

namespace CardSlotsTemplates {

inline constexpr const char* kInsertCard = "Prefabs/Tasks/InsertCardTaskWidget";

void Register(engine::Engine& engine);

}  // namespace CardSlotsTemplates
