#pragma once
// How the owners of task and repair widgets (task steps, repair actions, doors, the test bench)
// create them from their resource and let them go.
#include <string>

#include "core/Logger.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
class LocalTaskWidget;

namespace TaskWidgetResource {

// "Prefabs/Tasks/{0}" with the mini-game record's internalName.
std::string PathOf(const std::string& internalName);
// A new instance of the widget resource; logs missingError and returns nullptr without one.
engine::GameObject* Instantiate(const std::string& internalName, LogTemplate missingError);
// Hides a visible widget without animation, then destroys its object 2 s later; the reference
// is cleared first, so a close callback sees no widget.
void Release(engine::Ref<LocalTaskWidget>& widget);
// Seconds between an owner letting a widget go and the widget's object being destroyed.
inline constexpr float kDestroyDelay = 2.0f;

}  // namespace TaskWidgetResource
