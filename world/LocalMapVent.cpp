/*
 * Lets the local Turncloak ask to enter, leave or travel between vents, and shows the result once
 * it comes back. Using a vent only raises input events; the player's vent id changes elsewhere and
 * returns through OnVentIdUpdated, which plays the sound and opens the sprite for a moment.
 * Updates of the game state or the local player's state put the vent back to its closed look, and
 * the latter also switches its colliders.
 */
#include "world/LocalMapVent.h"

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "match/GameRunnerEvents.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "core/input/InputEvents.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/IModeHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "world/InteractableActor.h"
#include "world/Highlighter.h"
#include "world/Layers.h"
#include "platform/render/SpriteRenderer.h"

LocalMapVent::LocalMapVent() { type = InteractableType::MapInteraction; }

void LocalMapVent::OnCreate() {
    GetGameObject().SetLayer(Layers::Interactuable);
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &LocalMapVent::OnVentIdUpdated);
        events->AddListener(this, &LocalMapVent::OnLocalPlayerStateUpdated);
        events->AddListener(this, &LocalMapVent::OnGameStateUpdated);
        listening_ = true;
    }
}

void LocalMapVent::OnStart() {
    if (auto* h = highlighter.Get()) {
        h->OnTriggerBorderHighlight(false);
        h->OnTriggerFillHighlight(false);
    }
}

void LocalMapVent::OnRangeHighlight(bool active) {
    if (active == isRangeHighlighted_) return;
    isRangeHighlighted_ = active;
    if (auto* h = highlighter.Get()) h->OnTriggerBorderHighlight(active);
}

void LocalMapVent::OnActionHighlight(bool active) {
    if (active == isActionHighlighted_) return;
    isActionHighlighted_ = active;
    if (auto* h = highlighter.Get()) h->OnTriggerFillHighlight(active);
}

void LocalMapVent::OnRangeHihglight(InteractableActor&, bool active) { OnRangeHighlight(active); }

void LocalMapVent::OnActionHihglight(InteractableActor&, bool active) { OnActionHighlight(active); }

void LocalMapVent::ShowSprite(const std::shared_ptr<render::Sprite>& sprite) {
    auto* h = highlighter.Get();
    // The renderer only gates the switch; the sprite itself is set through the highlighter, so all
    // three must be present.
    if (!rendererComponent || !sprite || !h) return;
    h->SetSprite(sprite);
}

void LocalMapVent::OnDestroy() {
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance()) {
            events->RemoveListener(this, &LocalMapVent::OnVentIdUpdated);
            events->RemoveListener(this, &LocalMapVent::OnLocalPlayerStateUpdated);
            events->RemoveListener(this, &LocalMapVent::OnGameStateUpdated);
        }
    listening_ = false;
}

void LocalMapVent::Reset() {
    if (auto* h = highlighter.Get()) {
        h->OnTriggerBorderHighlight(false);
        h->OnTriggerFillHighlight(false);
    }
    isRangeHighlighted_ = false;
    isActionHighlighted_ = false;
    // Stopped before the handle is dropped: a routine left running could close the sprite in the
    // middle of a later opening.
    StopRoutine(spriteSwitch_);
    spriteSwitch_ = {};
    isOpen_ = false;
    ShowSprite(closeVent);
}

void LocalMapVent::OnTriggerAction(InteractableActor& actor) {
    auto* runner = GameRunner::Current();
    if (!runner || runner->CurrentState() != GameState::InGame) return;
    auto* player = actor.GetGameObject().GetComponentInParent<GamePlayer>();
    if (!player || player != runner->LocalPlayer() || !player->IsTurncloak()) return;
    // For vent 3, a player whose inVentId is 3 asks to leave; with any other value, 0 included,
    // the request is to enter.
    if (player->inVentId == id) {
        InputCastLeaveVentEvent e;
        e.ventId = id;
        RaiseEvent(e);
    } else {
        InputCastEnterVentEvent e;
        e.ventId = id;
        RaiseEvent(e);
    }
}

void LocalMapVent::TriggerTravelToVent() {
    auto* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    if (!local || local->inVentId == 0) return;
    LocalMapVent* from = nullptr;
    // Called on the destination, so the vent being left has to be found by the player's vent id.
    for (LocalMapVent* vent : GetEngine().FindObjectsOfType<LocalMapVent>(true))
        if (vent->id == local->inVentId) {
            from = vent;
            break;
        }
    if (!from || from->network != network) return;
    from->Reset();
    InputCastTravelVentEvent e;
    e.ventId = id;
    RaiseEvent(e);
}

void LocalMapVent::OnVentIdUpdated(const OnVentIdUpdatedEvent& e) {
    if (!e.playAnimation) return;
    // For vent 3, a change from 0 to 3 is an entry and 3 to 0 an exit, while 3 to 5 is neither.
    // The id test below keeps an unnumbered vent from matching an event with both ids 0.
    const bool enteredFromOutside = e.newVentId == id && e.oldVentId == 0;
    const bool left = e.newVentId == 0 && e.oldVentId == id;
    // Travel between two vents animates neither.
    if (id == 0 || !(enteredFromOutside || left)) return;
    if (e.isLocalPlayer) {
        if (enteredFromOutside) {
            // The Ref is tested again when the delay of 0.3 seconds ends, so a vent destroyed
            // meanwhile plays nothing.
            engine::Ref<LocalMapVent> self(this);
            tween::DelayedCall(
                kEnterSoundDelay,
                [self] {
                    if (self) self->PlaySound(kEnterSound);
                },
                false);
        } else {
            PlaySound(kCloseSound);
        }
    }
    StartSpriteSwitch();
}

void LocalMapVent::PlaySound(const char* path) {
    if (!Singleton<AudioManager>::HasInstance()) return;
    if (auto* audio = AudioManager::Instance())
        audio->PlayAtPosition(path, GetTransform().Position(), AudioType::Effect);
}

void LocalMapVent::OnGameStateUpdated(const GameStateUpdatedEvent&) { Reset(); }

void LocalMapVent::OnLocalPlayerStateUpdated(const GameLocalPlayerStateUpdatedEvent& e) {
    auto* runner = GameRunner::Current();
    const IModeHandler* handler = runner ? runner->LocalModeHandler() : nullptr;
    colliderEnabled_ = handler && handler->DoesSupportVents() && e.isTurncloak;
    for (auto* c : GetGameObject().GetComponents<physics::Collider>()) c->SetEnabled(colliderEnabled_);
    Reset();
}

void LocalMapVent::StartSpriteSwitch() {
    // A change during the open time restarts it, so the vent stays open for the full 0.75 seconds
    // from the latest one.
    StopRoutine(spriteSwitch_);
    if (!GetGameObject().ActiveInHierarchy()) return;
    spriteSwitch_ = StartRoutine(SpriteSwitch());
}

engine::Routine LocalMapVent::SpriteSwitch() {
    // isOpen_ follows the timing even when ShowSprite lacks a part it needs and draws nothing.
    isOpen_ = true;
    ShowSprite(openVent);
    co_await engine::Seconds{kOpenSpriteSeconds};
    isOpen_ = false;
    ShowSprite(closeVent);
}
