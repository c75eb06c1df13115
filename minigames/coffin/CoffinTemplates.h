#pragma once
// The repair templates "Prefabs/Tasks/NailTheCoffin" and "Prefabs/Tasks/AngryPetTaskWidget".
namespace engine {
class Engine;
}

namespace CoffinTemplates {

inline constexpr const char* kNailTheCoffin = "Prefabs/Tasks/NailTheCoffin";
inline constexpr const char* kAngryPet = "Prefabs/Tasks/AngryPetTaskWidget";

void Register(engine::Engine& e);

}  // namespace CoffinTemplates
