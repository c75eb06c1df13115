#pragma once
// Builds a map's scene from its layout document: one child of the root per object, in document
// order, so that doors, vents and sabotage points are found (and numbered) in that order.
#include "world/MapLayout.h"

namespace engine {
class GameObject;
}

namespace MapLayoutBuilder {

inline constexpr const char* kSpawnsName = "Spawns";
inline constexpr const char* kFogRevealerName = "FogRevealer";
inline constexpr const char* kMeetingTriggerName = "MeetingTrigger";
inline constexpr const char* kDoorLeafName = "Leaf";
inline constexpr const char* kDoorTriggerName = "RepairTrigger";
// The flat sprite an object is seen by, with its highlighter.
inline constexpr const char* kLookName = "Look";
inline constexpr const char* kLightName = "Directional Light";
inline constexpr const char* kCameraViewName = "CameraView";
inline constexpr const char* kGlowName = "Glow";
inline constexpr const char* kHologramName = "Hologram";
inline constexpr const char* kPlayerTargeterName = "PlayerTargeter";
inline constexpr const char* kSolidName = "Solid";
// The lobby settings object's title and its leader-only guard.
inline constexpr const char* kSettingsTitleName = "SettingsTitle";
inline constexpr const char* kSettingsGuardName = "SettingsGuard";

void Build(const MapLayout& layout, engine::GameObject& root);
// The lobby decoration of the document.
void BuildLobby(const MapLayout& layout, engine::GameObject& root);

}  // namespace MapLayoutBuilder
