#include "world/GameSettingsInteractableHandler.h"

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "world/InteractableActor.h"
#include "world/MenuInteractableObject.h"

void GameSettingsInteractableHandler::OnCreate() {
    if (physics::Collider* c = settingsObjCollider.Get()) c->SetEnabled(false);
    if (engine::GameObject* title = settingsTitle.Get()) title->SetActive(false);
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &GameSettingsInteractableHandler::OnLocalPlayerState);
        listening_ = true;
    }
    engine::Ref<GameSettingsInteractableHandler> self(this);
    if (TimeManager* time = TimeManager::Instance())
        time->Delay(
            [self] {
                if (GameSettingsInteractableHandler* h = self.Get()) h->UpdateState();
            },
            0);
}

void GameSettingsInteractableHandler::OnDestroy() {
    if (!listening_ || !EventManager::HasInstance()) return;
    if (EventManager* bus = EventManager::Instance())
        bus->RemoveListener(this, &GameSettingsInteractableHandler::OnLocalPlayerState);
}

void GameSettingsInteractableHandler::OnLocalPlayerState(const GameLocalPlayerStateUpdatedEvent&) { UpdateState(); }

void GameSettingsInteractableHandler::UpdateState() {
    GameRunner* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    if (!local) return;
    const bool leader = local->isLeader;
    if (physics::Collider* c = settingsObjCollider.Get()) c->SetEnabled(leader);
    if (engine::GameObject* title = settingsTitle.Get()) title->SetActive(leader);
    if (leader) return;
    InteractableActor* actor = local->GetGameObject().GetComponentInChildren<InteractableActor>(true);
    if (actor && lobbySettingsInteractable) actor->ForceToUnRegisterInteractable(lobbySettingsInteractable.Get());
}
