/*
 * Supplies the steps from which the scene contexts build their mouse and action-key handling. A
 * press picks an interactable, by distance or by raycast, and stores it in currentAction; the hold
 * and release steps then work on that reference until release clears it. Trigger, hold and exit
 * calls reach an interactable only if it contains the local actor. The mouse steps also keep
 * isHoldMouseAvailable, which holding sets over free space with nothing in use.
 */
#include "core/input/InputContextActions.h"

#include <cmath>
#include <limits>

#include "core/input/InputService.h"
#include "core/input/PointerOverUi.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "world/InteractableActor.h"
#include "world/InteractableObject.h"
#include "world/InteractableService.h"

namespace {

InteractableActor* LocalActor() {
    if (!Singleton<InteractableService>::HasInstance()) return nullptr;
    InteractableService* service = InteractableService::Instance();
    return service ? service->GetLocalPlayer() : nullptr;
}

}  // namespace

bool InputContextActions::IsPointerOverBlockingObject(engine::Vector2 position) { return IsPointerOverUiAt(position); }

render::Camera* InputContextActions::GetMainCamera() {
    if (!mainCamera) mainCamera = render::Camera::Main();
    return mainCamera.Get();
}

std::optional<engine::Vector3> InputContextActions::WorldToScreenPoint(engine::Vector3 world) {
    if (render::Camera* camera = GetMainCamera()) return camera->WorldToScreenPoint(world);
    return std::nullopt;
}

std::optional<engine::Vector3> InputContextActions::ScreenToWorldPoint(engine::Vector3 screen) {
    if (render::Camera* camera = GetMainCamera()) return camera->ScreenToWorldPoint(screen);
    return std::nullopt;
}

// Only updates the flag; HoldByMouse applies the same rule and also runs the hold step of the
// current action.
void InputContextActions::HoldMouse(engine::Vector2 position) {
    if (IsPointerOverBlockingObject(position))
        isHoldMouseAvailable = false;
    else if (!HasCurrentAction())
        isHoldMouseAvailable = true;
    else
        isHoldMouseAvailable = false;
}

void InputContextActions::UseNearestInteractable() {
    InteractableObject* nearest = nullptr;
    InteractableActor* actor = LocalActor();
    if (actor)
        if (const auto* list = actor->GetInteractablesByType(InteractableType::MapInteraction)) {
            const engine::Vector3 at = actor->GetTransform().Position();
            float best = std::numeric_limits<float>::infinity();
            for (const auto& ref : *list) {
                InteractableObject* o = ref.Get();
                if (!o) continue;
                const float d = engine::Vector3::Distance(o->GetTransform().Position(), at);
                // Strictly less keeps the first of equally near objects: distances 3, 1.5 and 1.5
                // select the second entry.
                if (d < best) {
                    best = d;
                    nearest = o;
                }
            }
        }
    // Stored even when the actor is out of reach, and set to null when nothing was found. A
    // nearest object implies an actor, so the dereference below needs no further check.
    currentAction = nearest;
    if (nearest && nearest->ContainsActor(*actor)) nearest->OnTriggerAction(*actor);
}

void InputContextActions::HoldCurrentAction() {
    InteractableObject* current = currentAction.Get();
    InteractableActor* actor = LocalActor();
    // Reach is tested again on each call because the actor can move after the press; out of reach,
    // the call is skipped but currentAction stays.
    if (current && actor && current->ContainsActor(*actor)) current->OnHoldAction(*actor);
}

void InputContextActions::ReleaseCurrentAction() {
    InteractableObject* current = currentAction.Get();
    if (!current) return;
    InteractableActor* actor = LocalActor();
    // Out of reach, the object gets no OnExitAction, yet the reference is still cleared so that
    // nothing stays in use after the release.
    if (actor && current->ContainsActor(*actor)) current->OnExitAction(*actor);
    currentAction.Reset();
}

void InputContextActions::PickAndUseClicked(int32_t mask) {
    InteractableObject* picked = nullptr;
    InteractableActor* actor = LocalActor();
    render::Camera* camera = Singleton<InteractableService>::HasInstance() ? GetMainCamera() : nullptr;
    if (camera && actor) {
        const engine::Vector2 mouse = input::Input::Current().MousePosition();
        if (auto hit = physics::Physics::RaycastFromScreen(*camera, mouse, INPUT_RAYCAST_MAX_DISTANCE,
                                                           static_cast<uint32_t>(mask)))
            picked = hit->collider->GetGameObject().GetComponent<InteractableObject>();
    }
    // A picked object out of reach still counts as in use, so HoldByMouse keeps the hold flag
    // false and click-to-move does not start until the release.
    currentAction = picked;
    if (picked && actor && picked->ContainsActor(*actor)) picked->OnTriggerAction(*actor);
}

void InputContextActions::HoldByMouse(engine::Vector2 position) {
    if (IsPointerOverBlockingObject(position)) {
        isHoldMouseAvailable = false;
    } else if (!HasCurrentAction()) {
        isHoldMouseAvailable = true;
    } else {
        isHoldMouseAvailable = false;
        HoldCurrentAction();
    }
}
