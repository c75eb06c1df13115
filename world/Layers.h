#pragma once
// Physics layers of the map world.
namespace Layers {
// Holds the colliders of the clickable interactables (the input service's pointer mask).
inline constexpr int Interactuable = 8;  // physics::layer::Interactuable
inline constexpr const char* InteractuableName = "Interactuable";
}  // namespace Layers
