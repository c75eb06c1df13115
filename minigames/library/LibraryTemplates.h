#pragma once
// Template of the library sorting mini-game.
namespace engine {
class Engine;
}

namespace LibraryTemplates {

inline constexpr const char* kLibrarySort = "Prefabs/Tasks/LibrarySortTaskWidget";

void Register(engine::Engine& engine);

}  // namespace LibraryTemplates
