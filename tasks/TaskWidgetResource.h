#pragma once
// How the owners of task and repair widgets (task steps, repair actions, doors, the test bench)
// create them from their resource and let them go.
#include <string>

#include "core/Logger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class LocalTaskWidget;

namespace TaskWidgetResource {

// "Prefabs/Tasks/{0}" with the mini-game record's internalName.
std::string PathOf(const std::string& internalName);
// A new instance of the widget resource; logs missingError and returns nullptr without one.
engine::GameObject* Instantiate(const std::string& internalName, LogTemplate missingError);
// A new instance's widget of class W; logs missingError without the resource and noWidget
// without such a widget (the instance is then left as made).
template <class W>
W* Create(const std::string& internalName, LogTemplate missingError, LogTemplate noWidget) {
    engine::GameObject* made = Instantiate(internalName, missingError);
    if (!made) return nullptr;
    W* widget = made->GetComponentInChildren<W>(true);
    if (!widget) Logger::Error(noWidget);
    return widget;
}
// Hides a visible widget without animation, then destroys its object 2 s later; the reference
// is cleared first, so a close callback sees no widget.
void Release(engine::Ref<LocalTaskWidget>& widget);
// Seconds between an owner letting a widget go and the widget's object being destroyed.
inline constexpr float kDestroyDelay = 2.0f;

}  // namespace TaskWidgetResource
