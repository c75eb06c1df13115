/*
 * Switches the light between two fixed rotations as the cosmetics room opens and closes. Creation
 * subscribes to both events, takes the component's own transform and applies the match rotation;
 * after that the handlers do the turning.
 */
#include "world/LightController.h"

#include "core/EventManager.h"
#include "ui/CosmeticRoomClosedEvent.h"
#include "ui/CosmeticRoomOpenedEvent.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"

void LightController::OnCreate() {
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &LightController::OnCosmeticRoomOpened);
        events->AddListener(this, &LightController::OnCosmeticRoomClosed);
        listening_ = true;
    }
    // Has to come before Turn, which does nothing while this reference is empty.
    lightTransform = &GetTransform();
    Turn(gameRotation);
}

void LightController::OnDestroy() {
    // Unsubscribes only if OnCreate found an event manager and one still exists at teardown.
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance()) {
            events->RemoveListener(this, &LightController::OnCosmeticRoomOpened);
            events->RemoveListener(this, &LightController::OnCosmeticRoomClosed);
        }
    listening_ = false;
}

void LightController::Turn(engine::Vector3 euler) {
    if (auto* t = lightTransform.Get()) t->SetRotation(engine::Quaternion::Euler(euler));
}

void LightController::OnCosmeticRoomOpened(const CosmeticRoomOpenedEvent&) { Turn(cosmeticRoomRotation); }

void LightController::OnCosmeticRoomClosed(const CosmeticRoomClosedEvent&) { Turn(gameRotation); }
