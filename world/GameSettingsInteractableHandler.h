#pragma once
// The lobby's guard on its match-settings object: only the lobby leader can reach and use it.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
namespace physics {
class Collider;
}
class MenuInteractableObject;
struct GameLocalPlayerStateUpdatedEvent;

class GameSettingsInteractableHandler : public engine::Component {
public:
    engine::Ref<physics::Collider> settingsObjCollider;
    engine::Ref<engine::GameObject> settingsTitle;
    engine::Ref<MenuInteractableObject> lobbySettingsInteractable;

    void UpdateState();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnLocalPlayerState(const GameLocalPlayerStateUpdatedEvent& e);
    bool listening_ = false;
};
