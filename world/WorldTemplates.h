#pragma once
// Registers the templates of the local player's scene parts and the player's pooled effects.
#include "core/MatchReach.h"

namespace engine {
class Engine;
}

namespace WorldTemplates {

inline constexpr const char* kVision = "Prefabs/Game/GamePlayerVision";
inline constexpr const char* kInteractableActor = "Prefabs/Game/GamePlayerInteractableActor";
inline constexpr const char* kMurderedBody = "Prefabs/GAme/GamePlayerMurderedBody";
inline constexpr const char* kInteractableMurder = "Prefabs/Game/GamePlayerInteractableMurder";
inline constexpr const char* kInteractableStickyBugs = "Prefabs/Game/GamePlayerInteractableStickyBugs";
inline constexpr const char* kStatusEffect = "Prefabs/Game/GamePlayerStatusEffect";
inline constexpr const char* kMonsterSpacialAudio = "Prefabs/Game/GamePlayerMonsterSpacialAudio";
inline constexpr const char* kCamerasRoomWidget = "Prefabs/UI/HUD/InGame/CamerasRoomWidget";
inline constexpr const char* kStunEffect = "Prefabs/VFX/StunEffect";
inline constexpr const char* kDeaccelerationEffect = "Prefabs/VFX/DeaccelerationEffect";
inline constexpr const char* kFootstepEffect = "Prefabs/VFX/PlayerFootstep";
// Radius of the actor's action capsule, in world units.
inline constexpr float kActionRangeRadius = MatchReach::kUseReach;
// Side of the square trigger volume a console, machine, vent or button is used through.
inline constexpr float kUseVolumeSide = MatchReach::kUseVolumeSide;
// Radius of the volume of a player's murder, rescue and body interactables.
inline constexpr float kPlayerVolumeRadius = 0.5f;

// Does nothing for a template already registered.
void Register(engine::Engine& engine);

}  // namespace WorldTemplates
