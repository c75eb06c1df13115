/*
 * Turns one player's fishing state into what is seen, heard and felt: rod, line, animation,
 * expression, effects and popup. The code reads player_.fishing and does not write it; the button
 * handlers only send requests, and a cast shows once OnPlayerFishingUpdated runs with isFishing
 * set. A catch or loss has to arrive while isFishing is still true. It opens a timed custom state,
 * which keeps the idle update that follows from playing the plain sad reaction. Delayed steps may
 * outlive the handler, so they test alive_ before touching its members.
 */
#include "fishing/LocalPlayerFishingHandler.h"

#include <algorithm>
#include <cmath>

#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/GameObjectExtensions.h"
#include "core/HapticsService.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "core/localization/LocalizationService.h"
#include "core/pools/EffectManager.h"
#include "fishing/FishingButtonEvents.h"
#include "fishing/FishingMath.h"
#include "fishing/FishingPrefab.h"
#include "fishing/HUDFishingStrengthMeter.h"
#include "characters/LocalFishRenderer.h"
#include "fishing/LocalLakeFish.h"
#include "fishing/LocalMapLake.h"
#include "fishing/LocalPlayerRod.h"
#include "match/GameMap.h"
#include "match/LocalPlayerMovementHandler.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "ui/PopupMessage.h"
#include "ui/PopupMessageService.h"
#include "ui/PopupRequests.h"
#include "world/LocalPlayerAnimationHook.h"

namespace {

// The handler's destructor comes through here too, so a missing engine is accepted and the object
// is then left alone.
void DestroyFishingObject(engine::GameObject* go) {
    if (go && engine::Engine::HasCurrent()) engine::Destroy(go);
}

void PlayFishingSound(const std::string& name, const GamePlayer& player, bool positional) {
    if (!AudioManager::HasInstance()) return;
    auto* audio = AudioManager::Instance();
    if (!audio) return;
    if (positional)
        audio->PlayAtPosition(name, player.Position(), AudioType::Effect, 1);
    else
        audio->Play(name, AudioType::Effect, 1, false);
}

// The number of the rarity picks the strength. A value outside 1 to 5 gives None, which
// ShowCatchPopup takes as no haptic at all.
haptics::HapticType CatchHaptic(DataRarity rarity) {
    switch (static_cast<int>(rarity)) {
        case 1:
        case 2:
            return haptics::HapticType::LightImpact;
        case 3:
            return haptics::HapticType::MediumImpact;
        case 4:
            return haptics::HapticType::HeavyImpact;
        case 5:
            return haptics::HapticType::Success;
        default:
            return haptics::HapticType::None;
    }
}

}  // namespace

// Each listener added here is bound to this object and has its matching removal in the destructor;
// a new one needs both.
LocalPlayerFishingHandler::LocalPlayerFishingHandler(GamePlayer& player) : player_(player) {
    lakeLayerMask = physics::LayerMask::GetMask({"Lake"});
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &LocalPlayerFishingHandler::OnFishLost);
        events->AddListener(this, &LocalPlayerFishingHandler::OnPlayerGone);
        events->AddListener(this, &LocalPlayerFishingHandler::OnButtonPressed);
        events->AddListener(this, &LocalPlayerFishingHandler::OnButtonReleased);
    }
}

// Clearing the alive flag comes first, so a delayed step that still holds it does nothing from
// here on. The animation hook and the event manager may already be gone and are looked up before
// their callbacks are removed.
LocalPlayerFishingHandler::~LocalPlayerFishingHandler() {
    *alive_ = false;
    if (auto* hook = hook_.Get()) hook->onCaughtFishAnimationEnd.Unsubscribe(static_cast<const void*>(this));
    if (Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance()) {
            events->RemoveListener(this, &LocalPlayerFishingHandler::OnFishLost);
            events->RemoveListener(this, &LocalPlayerFishingHandler::OnPlayerGone);
            events->RemoveListener(this, &LocalPlayerFishingHandler::OnButtonPressed);
            events->RemoveListener(this, &LocalPlayerFishingHandler::OnButtonReleased);
        }
    // The rod is reset while its object still exists; RemoveRod then destroys it. FrameStep and
    // EquipRod keep the same order.
    if (auto* rod = playerRod_.Get()) rod->Reset();
    RemoveRod();
    DestroyCaughtFish();
}

float LocalPlayerFishingHandler::Now() { return FishingMath::GameNow(); }

float LocalPlayerFishingHandler::CastHold(float seconds) {
    // A NaN hold counts as the shortest cast.
    return std::isnan(seconds) ? MIN_CAST_HOLD : std::clamp(seconds, MIN_CAST_HOLD, MAX_CAST_HOLD);
}

// A catch holds this true for 3 seconds and a loss for 1.8, unless the end of the caught animation
// clears the expiry sooner.
bool LocalPlayerFishingHandler::IsRunningCustomState() const { return Now() < runningCustomStateExpiresAt_; }

bool LocalPlayerFishingHandler::Alive() const { return player_.IsAlive(); }

engine::Vector3 LocalPlayerFishingHandler::CastTarget(const engine::Vector3& position, const engine::Vector3& forward,
                                                      float holdSeconds) {
    // With a forward of length 1 a hold of 0.5 s lands 3 units away. The clamp keeps casts between
    // 1.2 units (0.2 s or less) and 6 units (1 s or more).
    return position + forward * (CAST_DISTANCE * CastHold(holdSeconds));
}

// No runner counts as not fishing, so FrameStep then takes the rod and the caught fish away.
bool LocalPlayerFishingHandler::InFishingMode() const {
    auto* runner = GameRunner::Current();
    return runner && runner->Mode() == GameMode::Fishing;
}

CharacterBody* LocalPlayerFishingHandler::Body() const { return player_.bodyCharacter.Get(); }

BodyAnimator* LocalPlayerFishingHandler::Animator() const { return playerAnimator_.Get(); }

BodyAnimator* LocalPlayerFishingHandler::AnimatorWithController() const {
    BodyAnimator* a = Animator();
    return a && a->hasController ? a : nullptr;
}

void LocalPlayerFishingHandler::Expression(ExpressionState state, bool blinking) const {
    if (auto* body = Body()) body->TriggerExpression(state, state, blinking);
}

// Runs a member step later, if the handler and its player are still alive by then. Without a time
// manager the step is dropped, not run at once.
void LocalPlayerFishingHandler::AfterDelay(float seconds, void (LocalPlayerFishingHandler::*step)()) {
    auto* time = TimeManager::Instance();
    if (!time) return;
    // The callback holds only a weak pointer, so it doesn't keep the flag alive. It has to test
    // the flag before Alive(), since that reads player_ through this.
    std::weak_ptr<bool> alive = alive_;
    time->Delay(
        [this, alive, step] {
            if (auto flag = alive.lock(); flag && *flag && Alive()) (this->*step)();
        },
        seconds);
}

void LocalPlayerFishingHandler::BackToNeutral() { Expression(ExpressionState::Neutral, true); }

void LocalPlayerFishingHandler::PlayerCatchEffect() {
    if (auto* effects = EffectManager::Instance())
        effects->CreateAndParentTo("Prefabs/VFX/Fishing/PlayerFishCaught", player_.MainTransform(), 3.0f);
}

// Outside fishing mode this tears everything down and can repeat each frame, because the removals
// accept empty references. With a rod it keeps the rod, the caught body and the button delay up to
// date.
void LocalPlayerFishingHandler::FrameStep(float deltaTime) {
    if (!InFishingMode()) {
        if (auto* rod = playerRod_.Get()) rod->Reset();
        RemoveRod();
        DestroyCaughtFish();
        fishHooked_.Reset();
        return;
    }
    LocalPlayerRod* rod = playerRod_.Get();
    if (!rod) return;
    rod->OnPlayerMoving(player_.movementHandler && player_.movementHandler->IsMoving());
    // Removes the caught body after 5 seconds even if the animation hook never reports the end of
    // the animation.
    if (auto* caught = fishCaught_.Get(); caught && caught->TimeAlife() > CAUGHT_BODY_SECONDS) DestroyCaughtFish();
    // The rest serves the local player only: the delay gates the fishing button, which the button
    // handlers refuse for others.
    if (!player_.IsLocalPlayer()) return;
    // The offset is the hooked fish's position relative to the rod point, renewed each frame as
    // the fish moves. OnFishCaught sets it back to zero.
    if (auto* hooked = fishHooked_.Get(); hooked && player_.fishing.isFishing && player_.fishing.hookedFishId != 0)
        rod->offset = hooked->GetTransform().Position() - player_.fishing.fishingRodPosition;
    // One NaN would stay in fishingDelay through every later subtraction, and "fishingDelay > 0"
    // would then be false, so a non-finite frame time counts as 0.
    const float dt = std::isfinite(deltaTime) ? deltaTime : 0.0f;
    fishingDelay -= dt;
}

// The setup is deferred, so the handler, the player and the mode are tested when it runs, not when
// it is requested.
void LocalPlayerFishingHandler::OnPlayerConfigUpdated() {
    auto* time = TimeManager::Instance();
    if (!time) return;
    std::weak_ptr<bool> alive = alive_;
    time->Defer([this, alive] {
        auto flag = alive.lock();
        if (!flag || !*flag || !Alive()) return;
        // Only a runner in another mode stops the setup; with no runner it goes on and the body
        // gets the Core locomotion.
        if (GameRunner::Current() && !InFishingMode()) return;
        InitializeBodyProperties();
    });
}

// Fetches the animator from the current body first, because the rod and fishing steps below work
// on it. If the player is already fishing, the cast is played again on this body.
void LocalPlayerFishingHandler::InitializeBodyProperties() {
    CharacterBody* body = Body();
    playerAnimator_ = body ? body->GetAnimator() : nullptr;
    if (body) {
        body->ToggleFishingRod(InFishingMode());
        body->SetPlayerLocomotionByMode(InFishingMode() ? GameMode::Fishing : GameMode::Core);
    }
    SetPlayerRodByEquippedItem();
    if (player_.fishing.isFishing)
        OnPlayerFishingUpdated();
    else if (auto* a = Animator())
        a->SetBool("IsFishing", false);
}

void LocalPlayerFishingHandler::OnPlayerFishingUpdated() {
    // A cast routine still waiting from the previous state would otherwise go on beside the new
    // one and create its line at the wrong moment.
    if (fishingRodCoroutine_) player_.StopRoutine(fishingRodCoroutine_);
    fishingRodCoroutine_ = {};
    if (auto* a = Animator()) {
        // A bite or hook trigger not yet consumed would otherwise fire in the new state.
        a->ResetTrigger("FishHooked");
        a->ResetTrigger("FishBaited");
    }
    if (player_.fishing.isFishing)
        SetPlayerFishing();
    else
        SetPlayerFishingIdle();
}

void LocalPlayerFishingHandler::SetPlayerFishing() {
    if (auto* a = Animator()) {
        a->ResetTrigger("ReleaseRod");
        a->SetBool("CaughtFish", false);
        a->SetBool("CaughtBigFish", false);
        a->SetBool("IsFishing", true);
    }
    // The local hold runs from the button press to this update. The hold of other players isn't
    // known here, so they get the maximum and show the hard cast.
    const float held = player_.IsLocalPlayer() ? Now() - interactHeldAt_ : MAX_CAST_HOLD;
    // The comparison is strict: a hold of exactly 0.5 is still soft, 0.6 is hard.
    const bool hard = CastHold(held) > HARD_CAST_STRENGTH;
    if (auto* a = Animator()) a->SetTrigger(hard ? "CastRodHard" : "CastRodSoft");
    if (auto* rod = playerRod_.Get()) rod->OnRodCast(hard);
    fishingRodCoroutine_ = player_.StartRoutine(CastFishingRod());
}

// The line appears 0.8 seconds after the cast starts, in two waits with the sound between them.
// The handler may be destroyed during either wait, so the local weak pointer is tested before any
// member is used.
engine::Routine LocalPlayerFishingHandler::CastFishingRod() {
    std::weak_ptr<bool> alive = alive_;
    co_await engine::Seconds{0.5f};
    if (auto flag = alive.lock(); !flag || !*flag) co_return;
    if (player_.IsLocalPlayer()) PlayFishingSound("Sounds/SFX/SFX_FishingCast", player_, true);
    co_await engine::Seconds{0.3f};
    if (auto flag = alive.lock(); !flag || !*flag) co_return;
    // Fishing may have ended during the waits, and then no line is created.
    if (player_.fishing.isFishing)
        if (auto* rod = playerRod_.Get()) {
            // The line is created before its update is triggered; EquipRod uses the same order.
            rod->CreateFishingLine();
            rod->TriggerRodLineUpdate(&player_);
        }
    fishingRodCoroutine_ = {};
}

void LocalPlayerFishingHandler::SetPlayerFishingIdle() {
    if (auto* a = Animator()) {
        a->SetTrigger("ReleaseRod");
        a->SetBool("IsFishing", false);
    }
    if (auto* rod = playerRod_.Get()) {
        rod->OnReleaseRod(player_.IsLocalPlayer());
        rod->Reset();
    }
    // After a catch or a loss the matching expression is already showing, so the message and the
    // sad face below are left out. They remain for fishing that ends without either, such as an
    // empty pull.
    if (IsRunningCustomState()) return;
    if (player_.IsLocalPlayer() && player_.fishing.hookedFishId != 0)
        if (auto* messages = PopupMessageService::Instance()) messages->ShowMessage("The fish got away!");
    Expression(ExpressionState::Sad, false);
    AfterDelay(1.0f, &LocalPlayerFishingHandler::BackToNeutral);
}

void LocalPlayerFishingHandler::OnPlayerInventoryUpdated() {
    if (InFishingMode()) SetPlayerRodByEquippedItem();
}

void LocalPlayerFishingHandler::OnFishBaited() {
    if (auto* a = AnimatorWithController()) {
        a->ResetTrigger("ReleaseRod");
        a->ResetTrigger("FishHooked");
        a->SetTrigger("FishBaited");
    }
    if (auto* rod = playerRod_.Get()) rod->OnFishBaited(&player_);
    Expression(ExpressionState::Surprised, false);
}

// Besides the animation and the rod, this finds the lake fish that took this player's bait and
// keeps it in fishHooked_, which later gives the rod offset and the place where the caught body
// appears.
void LocalPlayerFishingHandler::OnFishHooked() {
    if (auto* a = AnimatorWithController()) {
        a->ResetTrigger("ReleaseRod");
        a->ResetTrigger("FishBaited");
        a->SetTrigger("FishHooked");
    }
    if (auto* rod = playerRod_.Get()) rod->OnFishHooked(&player_);
    Expression(ExpressionState::Happy, false);
    GameRunner* runner = GameRunner::Current();
    GameMap* map = runner ? runner->LocalMap() : nullptr;
    const engine::Vector3 rodPoint = player_.fishing.fishingRodPosition;
    if (map)
        for (const auto& ref : map->lakes) {
            LocalMapLake* lake = ref.Get();
            // Only lakes that contain the rod point are searched, whether it counts as a swimming
            // point or as a lake point.
            if (!lake || !(lake->IsValidSwimingPoint(rodPoint) || lake->IsValidLakePoint(rodPoint))) continue;
            for (LocalLakeFish* fish : lake->ActivedFishes())
                if (fish->PlayerBaitOwner() == &player_) {
                    fishHooked_ = fish;
                    // This leaves only the inner loop. If the point lies in several lakes, the
                    // later ones are searched too and the last match stays.
                    break;
                }
        }
    if (auto* fish = fishHooked_.Get()) fish->SetHookedState();
}

void LocalPlayerFishingHandler::OnFishCaught(uint8_t fishId, float fishWeight) {
    // A catch that arrives after isFishing has been cleared is ignored, so it has to be handled
    // before that update.
    if (!Alive() || !player_.fishing.isFishing) return;
    fishingDelay = CAUGHT_FISH_DELAY;
    // Set before fishing ends, so that SetPlayerFishingIdle finds the custom state running and
    // leaves the laughing face alone.
    runningCustomStateExpiresAt_ = Now() + CAUGHT_FISH_STATE_DURATION;
    Expression(ExpressionState::Laughing, false);
    if (auto* rod = playerRod_.Get()) {
        rod->OnFishCatched(true);
        if (auto* effects = EffectManager::Instance())
            effects->CreateAtPosition("Prefabs/VFX/Fishing/FishCaught", rod->lastFishingPosition, 3.0f);
    }
    AfterDelay(CATCH_POPUP_DELAY, &LocalPlayerFishingHandler::PlayerCatchEffect);
    // Just one of the two flags becomes true: a weight of 23.73 already sets CaughtBigFish, 23.7
    // sets CaughtFish.
    const bool big = fishWeight >= BIG_CATCH_WEIGHT;
    if (auto* a = AnimatorWithController()) {
        a->ResetTrigger("FishHooked");
        a->SetTrigger("ReleaseRod");
        a->SetBool("CaughtBigFish", big);
        a->SetBool("CaughtFish", !big);
    }
    auto* data = DataService::Instance();
    auto fish = data ? data->GetFishingItemById(fishId) : nullptr;
    if (!fish) {
        Logger::Error("Fail to load caught fish");
        return;
    }
    // Has to run before fishHooked_ is reset, since the body appears where the hooked fish is.
    SpawnCaughtFish(*fish, fishWeight);
    fishHooked_.Reset();
    if (auto* rod = playerRod_.Get()) rod->offset = {};
    if (player_.IsLocalPlayer()) {
        PlayFishingSound("Sounds/SFX/SFX_FishOutWater", player_, true);
        ShowCatchPopup(fish, fishWeight);
    }
    AfterDelay(3.5f, &LocalPlayerFishingHandler::BackToNeutral);
}

// Fills the event at once but raises it 1.2 seconds later, together with the sound and the haptic.
// By then the collection may already hold this catch, so reading the record later could hide a new
// fish.
void LocalPlayerFishingHandler::ShowCatchPopup(std::shared_ptr<const DataFishingItem> fish, float weight) {
    PopupFishCaughtEvent e;
    e.popupType = PopupType::FishCaught;
    e.fish = fish;
    e.fishWeight = weight;
    // The record before this catch; the next fishing data carry the new one.
    auto known = player_.fishing.fishingCollection.find(fish->id);
    e.highestWeight = known == player_.fishing.fishingCollection.end() ? 0.0f : known->second.highestWeight;
    // No entry and an entry with a record of 0 both count as new; a record of 2.5 does not.
    e.isNew = e.highestWeight <= 0;
    auto* time = TimeManager::Instance();
    if (!time) return;
    std::weak_ptr<bool> alive = alive_;
    // The event is captured by value, and its shared pointer keeps the fish data alive until the
    // callback runs.
    time->Delay(
        [this, alive, e] {
            auto flag = alive.lock();
            if (!flag || !*flag || !Alive()) return;
            RaiseEvent(e);
            PlayFishingSound(StringFormat("Sounds/SFX/SFX_FishingSuccessTier{0}", static_cast<int>(e.fish->rarity)),
                             player_, true);
            if (auto haptic = CatchHaptic(e.fish->rarity); haptic != haptics::HapticType::None) PlayHaptic(haptic);
        },
        CATCH_POPUP_DELAY);
}

void LocalPlayerFishingHandler::SpawnCaughtFish(const DataFishingItem& fish, float weight) {
    // Only one caught body exists at a time; another catch adds none until the first is destroyed.
    if (fishCaught_) return;
    const std::optional<std::string> path = FishingPrefab::FishBodyPath(fish);
    if (!path) return;
    // Without a hooked fish, for instance when OnFishHooked found no match, the rod point is used
    // instead.
    const engine::Vector3 at =
        fishHooked_ ? fishHooked_->GetTransform().Position() : player_.fishing.fishingRodPosition;
    engine::GameObject* made = FishingPrefab::Instantiate(*path, nullptr);
    if (!made) return;
    made->GetTransform().SetPosition(at);
    auto* body = GameObjectExtensions::GetOrAddComponent<LocalLakeFish>(*made);
    body->Init();
    body->playerBaitOwner = &player_;
    body->weight = weight;
    body->SetCaughtState();
    if (auto* r = body->GetFishRenderer()) r->SetFishColor(&fish);
    fishCaught_ = body;
}

// Zeroing the expiry ends the custom state early, so the next idle update may react again.
void LocalPlayerFishingHandler::OnCaughtAnimationEnds() {
    DestroyCaughtFish();
    runningCustomStateExpiresAt_ = 0;
}

// Keeps one subscription on one hook, keyed by this object. Passing the same hook again changes
// nothing; passing another first leaves the old one, which could otherwise still destroy the
// caught fish.
void LocalPlayerFishingHandler::SetAnimationCallback(LocalPlayerAnimationHook* hook) {
    if (!hook) return;
    if (auto* old = hook_.Get(); old && old != hook)
        old->onCaughtFishAnimationEnd.Unsubscribe(static_cast<const void*>(this));
    hook_ = hook;
    if (hook->onCaughtFishAnimationEnd.IsSubscribed(this)) return;
    std::weak_ptr<bool> alive = alive_;
    hook->onCaughtFishAnimationEnd.Subscribe(this, [this, alive] {
        if (auto flag = alive.lock(); flag && *flag) OnCaughtAnimationEnds();
    });
}

void LocalPlayerFishingHandler::UnSetAnimationCallback(LocalPlayerAnimationHook* hook) {
    if (!hook) return;
    hook->onCaughtFishAnimationEnd.Unsubscribe(static_cast<const void*>(this));
    // A late call for an earlier hook must not clear the reference to the current one, or the
    // destructor would miss its subscription.
    if (hook_.Get() == hook) hook_.Reset();
}

// A press only notes the time and shows the meter; the request goes out on release. While the
// player is already fishing it does nothing, so the start of the hold is kept.
void LocalPlayerFishingHandler::OnFishingButtonPressed() {
    if (!Alive() || !player_.IsLocalPlayer() || fishingDelay > 0 || player_.fishing.isFishing) return;
    interactHeldAt_ = Now();
    // Looked up on first use, and again if the meter it referred to is gone.
    if (!hudFishingStrengthMeter_) hudFishingStrengthMeter_ = HUDFishingStrengthMeter::Find();
    if (auto* meter = hudFishingStrengthMeter_.Get()) meter->Show(false);
}

// One release does one of three things: it casts when not fishing, pulls when no fish is hooked,
// and sends nothing once one is.
void LocalPlayerFishingHandler::OnFishingButtonReleased() {
    if (!Alive() || !player_.IsLocalPlayer() || fishingDelay > 0) return;
    if (!player_.fishing.isFishing) {
        const engine::Vector3 forward = player_.Rotation() * engine::Vector3::Forward();
        // Pressed at 10.0 and released at 10.5, the request carries a point 3 units ahead of the
        // player.
        player_.networkObject.Send("CastFishingRod", CastTarget(player_.Position(), forward, Now() - interactHeldAt_));
    } else if (player_.fishing.hookedFishId == 0) {
        player_.networkObject.Send("PullFishingRod");
    }
}

void LocalPlayerFishingHandler::OnFishLost(const GamePlayerFishLostEvent& e) {
    // The event may concern another player, so the ids are compared before this handler reacts.
    if (!Alive() || !e.player || e.player->id != player_.id || !player_.fishing.isFishing) return;
    // As with a catch, this keeps the idle update from restarting the sad reaction, here for 1.8
    // seconds.
    runningCustomStateExpiresAt_ = Now() + LOST_FISH_STATE_DURATION;
    Expression(ExpressionState::Sad, false);
    fishingDelay = LOST_FISH_DELAY;
    if (auto* effects = EffectManager::Instance()) {
        if (auto* rod = playerRod_.Get())
            effects->CreateAtPosition("Prefabs/VFX/Fishing/FishLost", rod->lastFishingPosition, 3.0f);
        effects->CreateAndParentTo("Prefabs/VFX/Fishing/PlayerFishLost", e.player->MainTransform(), 3.0f);
    }
    PlayHaptic(haptics::HapticType::Failure);
    if (auto* a = AnimatorWithController()) {
        a->SetBool("CaughtFish", false);
        a->SetBool("CaughtBigFish", false);
    }
    if (auto* rod = playerRod_.Get()) rod->OnFishCatched(false);
    AfterDelay(3.5f, &LocalPlayerFishingHandler::BackToNeutral);
}

void LocalPlayerFishingHandler::OnPlayerGone(const GamePlayerGoneEvent& e) {
    if (e.player != &player_) return;
    if (auto* rod = playerRod_.Get()) rod->Reset();
}

void LocalPlayerFishingHandler::SetPlayerRodByEquippedItem() {
    auto equipped = player_.fishing.fishingEquipped.find(DataFishingType::Rod);
    EquipRod(equipped != player_.fishing.fishingEquipped.end() ? equipped->second : DEFAULT_ROD_ID);
}

// Builds the new rod completely before the old one is removed, so every early return leaves the
// current rod and equippedRodId as they were.
void LocalPlayerFishingHandler::EquipRod(uint8_t rodId) {
    // The id alone isn't enough: RemoveRod leaves equippedRodId set, so after leaving fishing mode
    // the same id has to build a rod again. With a rod in hand, repeated inventory updates stop
    // here.
    if (!Alive() || (playerRod_ && rodId == equippedRodId)) return;
    auto* data = DataService::Instance();
    auto item = data ? data->GetFishingItemById(rodId) : nullptr;
    if (!item || item->type != DataFishingType::Rod) {
        Logger::Error("Fail to equip rod {0}!", rodId);
        return;
    }
    const std::string path = StringFormat(kRodTemplate, item->internalName);
    if (!FishingPrefab::Exists(path)) {
        Logger::Error("Fail to equip rod {0}. Object not found!", item->id);
        return;
    }
    CharacterBody* body = Body();
    engine::Transform* holder = body ? body->GetFishingRodHolder() : nullptr;
    if (!holder) return;
    engine::GameObject* made = FishingPrefab::Instantiate(path, holder);
    if (!made) return;
    made->GetTransform().SetLocalPosition({});
    made->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    if (auto* old = playerRod_.Get()) old->Reset();
    RemoveRod();
    equippedRodId = rodId;
    playerRod_ = GameObjectExtensions::GetOrAddComponent<LocalPlayerRod>(*made);
    // A rod swapped in while fishing has missed the cast and the bite, so it is brought to the
    // present state. A hooked fish takes precedence over a baited one.
    if (!player_.fishing.isFishing) return;
    playerRod_->CreateFishingLine();
    playerRod_->TriggerRodLineUpdate(&player_);
    if (player_.fishing.hookedFishId != 0)
        playerRod_->OnFishHooked(&player_);
    else if (player_.fishing.baitedFishId != 0)
        playerRod_->OnFishBaited(&player_);
}

void LocalPlayerFishingHandler::RemoveRod() {
    if (auto* rod = playerRod_.Get()) DestroyFishingObject(&rod->GetGameObject());
    playerRod_.Reset();
}

void LocalPlayerFishingHandler::DestroyCaughtFish() {
    if (auto* fish = fishCaught_.Get()) DestroyFishingObject(&fish->GetGameObject());
    fishCaught_.Reset();
}

bool LocalPlayerFishingHandler::IsValidFishingPoint(engine::Vector2 mousePosition) const {
    auto* input = InputService::Instance();
    if (!input || !input->ClickToMove()) return true;
    const engine::Vector3 world = input->ScreenPointToWorldPosition(mousePosition);
    // The ground is flat: a ray straight down from height 20 meets what lies under the point.
    return !physics::Physics::OverlapCircle({world.x, 0, world.z}, 0.01f, lakeLayerMask).empty();
}

bool LocalPlayerFishingHandler::HasInventoryFreeSpot() const {
    // With a limit of 10, nine stacks leave room and ten do not. Stacks are counted, not single
    // fish.
    return static_cast<int32_t>(player_.fishing.fishingInventory.GetFishItems().size()) <
           player_.fishing.fishingInventory.fishLimit;
}

void LocalPlayerFishingHandler::TriggerFullInventoryMessage() {
    // While the toast is visible, repeated calls end here and also skip the sound and the haptic.
    if (auto* shown = popupMessage_.Get(); shown && shown->GetGameObject().ActiveInHierarchy()) return;
    std::string basket = "FishingBucketXS";
    GameRunner* runner = GameRunner::Current();
    // With a runner its local player decides which backpack is named; without one, this handler's
    // own player does. If no backpack or item data is found, the default name stays.
    GamePlayer* local = runner ? runner->LocalPlayer() : &player_;
    if (local) {
        auto equipped = local->fishing.fishingEquipped.find(DataFishingType::Backpack);
        auto* data = DataService::Instance();
        auto item = equipped != local->fishing.fishingEquipped.end() && data
                        ? data->GetFishingItemById(equipped->second)
                        : nullptr;
        if (item) basket = item->internalName;
    }
    if (auto* messages = PopupMessageService::Instance())
        popupMessage_ = messages->ShowMessage(TranslateOrKey("fishing_full_basket", basket));
    PlayFishingSound("Sounds/SFX/SFX_FishingBucketFull", player_, false);
    PlayHaptic(haptics::HapticType::Failure);
}
