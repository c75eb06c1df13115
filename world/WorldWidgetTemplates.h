#pragma once
// The in-game screens of the map's machines: the cameras-room viewer, the vitals screens (a list
// and the crystal ball) and a vitals row.
namespace engine {
class GameObject;
}

namespace WorldWidgetTemplates {

void BuildCamerasRoomWidget(engine::GameObject& root);
void BuildVitalsWidget(engine::GameObject& root);
void BuildCrystalBallVitalsWidget(engine::GameObject& root);
void BuildVitalsEntry(engine::GameObject& root);

}  // namespace WorldWidgetTemplates
