/*
 * Passes a component's requests on to the game object that owns it and to that object's engine.
 * The accessors and routine calls use owner_ unchecked, so they need an attached component.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
Engine& Component::GetEngine() const { return owner_->GetEngine(); }
const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored when the engine is told; without an owner it is simply kept.
    if (owner_ && IsAlive()) owner_->GetEngine().NotifyEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return IsAlive() && enabled_ && owner_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return GetEngine().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(const RoutineHandle& handle) { GetEngine().StopRoutine(handle); }
void Component::StopAllRoutines() { GetEngine().StopRoutines(*this); }

}  // namespace engine
