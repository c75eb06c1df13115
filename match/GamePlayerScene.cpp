// The game player's scene parts: finding them, building the local player's own, the body and
// its animation hooks, and the pooled effects.
#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/FadeableRenderer.h"
#include "characters/IdleStateMachineBehaviour.h"
#include "platform/animation/AnimationLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/pools/PoolManager.h"
#include "fishing/LocalPlayerFishingHandler.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerMovementHandler.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "world/GameCamera.h"
#include "world/InteractableActor.h"
#include "world/LocalPlayerAnimationHook.h"
#include "world/LocalPlayerEffectHandler.h"
#include "world/LocalPlayerFootsteps.h"
#include "world/LocalPlayerNameStatus.h"
#include "world/LocalPlayerVision.h"
#include "world/MoveDirectionIndicator.h"
#include "world/SortableRenderer.h"

namespace {
// Lets a template supply a component ready configured, and adds a default one only when it is
// absent.
template <class T>
T* GetOrAdd(engine::GameObject& go) {
    if (auto* c = go.GetComponent<T>()) return c;
    return go.AddComponent<T>();
}
}  // namespace

// Guarded to run once, so switching the object off and on does not search the scene again or
// replay the connection sound.
void GamePlayer::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    FindSceneParts();
    ListenToActions(true);
    if (auto* audio = AudioManager::Instance()) audio->Play("Sounds/SFX/SFX_PlayerConnected", AudioType::Effect, 0.4f);
}

// Looks the parts up by their names in the template. A missing part leaves its reference empty,
// which is why users of these references test Get first.
void GamePlayer::FindSceneParts() {
    auto& root = GetTransform();
    stateLocal = root.Find("State(Local)");
    statePredicted = root.Find("State(Predicted)");
    stateServer = root.Find("State(Server)");
    if (auto* predicted = statePredicted.Get()) {
        auto& go = predicted->GetGameObject();
        sortableRenderer = go.GetComponent<SortableRenderer>();
        fadeableRenderer = go.GetComponent<FadeableRenderer>();
        if (auto* t = predicted->Find("Feets/ColorHolder"))
            colorHolder = t->GetGameObject().GetComponent<render::SpriteRenderer>();
        if (auto* t = predicted->Find("Feets/MoveDirectionHolder"))
            moveDirectionIndicator = t->GetGameObject().GetComponent<MoveDirectionIndicator>();
        if (auto* t = predicted->Find("Feets/Shadow"))
            shadow = t->GetGameObject().GetComponent<render::SpriteRenderer>();
    }
    auto* plate = GetOrAdd<LocalPlayerNameStatus>(GetGameObject());
    // Set before Init, so the plate already knows which transform it belongs to.
    plate->mainTransform = statePredicted.Get();
    plate->Init();
    nameStatus = plate;
}

// Creates the three handlers before starting any, so that one may reach another through the player
// while starting. Until this has run they are null, and the per-frame steps and the getters below
// check for that.
void GamePlayer::NetworkStart() {
    movementHandler = std::make_unique<LocalPlayerMovementHandler>(*this);
    // Without the template's predicted transform the effects attach to the player's root.
    effectHandler = std::make_unique<LocalPlayerEffectHandler>(statePredicted ? statePredicted.Get() : &GetTransform());
    fishingHandler = std::make_unique<LocalPlayerFishingHandler>(*this);
    movementHandler->OnNetworkStart();
    effectHandler->NetworkStart();
    fishingHandler->NetworkStart();
    ListenToActions(true);
}

// Builds what only the player at this client needs: the camera's target, the vision and the
// interaction range. Parts that already exist are kept, so a repeated call does not duplicate
// them.
void GamePlayer::BuildLocalParts() {
    auto& engine = GetEngine();
    if (auto* runner = GameRunner::Current())
        if (auto* camera = runner->LocalCamera()) camera->targetTransform = statePredicted.Get();
    if (!vision)
        if (auto* go = engine.Instantiate(kVisionTemplate, statePredicted.Get())) {
            vision = go->GetComponentInChildren<LocalPlayerVision>(true);
            if (!vision) vision = go->AddComponent<LocalPlayerVision>();
            // Starts inactive; OnGameStateUpdated turns it on when play begins and off when it
            // ends.
            vision->GetGameObject().SetActive(false);
        }
    // Hangs under the local state transform, unlike the vision, which hangs under the predicted
    // one.
    if (!interactableActor)
        if (auto* go = engine.Instantiate(kInteractableActorTemplate, stateLocal.Get())) {
            interactableActor = go->GetComponentInChildren<InteractableActor>(true);
            if (!interactableActor) interactableActor = go->AddComponent<InteractableActor>();
            interactableActor->isLocalPlayer = true;
            interactableActor->SetVisionRangeByGamePlayer(this);
            interactableActor->GetTransform().SetLocalPosition({0, 0, 0});
        }
}

void GamePlayer::TakeBody() {
    engine::Transform* found = statePredicted ? statePredicted->Find("CharacterBody") : nullptr;
    if (!found) {
        // A player built without its template still gets a body to hold the outfit.
        auto* parent = statePredicted ? statePredicted.Get() : &GetTransform();
        found = &engine::GameObject::Create("CharacterBody", parent)->GetTransform();
    }
    body = &found->GetGameObject();
    body->SetActive(true);
    auto* character = GetOrAdd<CharacterBody>(*body);
    character->Init();
    // A starting body only; RebuildBody replaces it once the gender is to change.
    character->SetGendre(DataCosmeticGender::Male, true, false);
    bodyCharacter = character;
}

// The order is fixed: the old animator's hook is released first, then the body is swapped, the
// renderers are marked for a refresh, and the new animator is fetched and hooked. Hooking before
// fetching would bind the old animator again.
void GamePlayer::RebuildBody(DataCosmeticGender gender) {
    auto* character = bodyCharacter.Get();
    if (!character) return;
    TryUnHookHumanoidAnimationEvents();
    character->SetGendre(gender, false, true);
    MarkRenderersDirty();
    animator = character->GetAnimator();
    TryHookHumanoidAnimationEvents();
}

void GamePlayer::MarkRenderersDirty() {
    if (auto* r = sortableRenderer.Get()) r->MarkAsDirty();
    if (auto* r = fadeableRenderer.Get()) r->MarkAsDirty();
}

// Connects the current animator to the footsteps and the fishing handler through one hook
// component. Without an animator nothing is connected.
void GamePlayer::TryHookHumanoidAnimationEvents() {
    auto* a = animator.Get();
    if (!a) return;
    // The footsteps sit on the predicted object rather than the body, so they survive a change of
    // body and are created once.
    if (!footstepsComponent) {
        auto* holder = statePredicted ? &statePredicted->GetGameObject() : &GetGameObject();
        footstepsComponent = GetOrAdd<LocalPlayerFootsteps>(*holder);
    }
    if (!a->HasController()) {
        // The character controller drives the body: walk and run clips, idle breaks, emotes.
        CharacterAnimation::RegisterBehaviours(GetEngine());
        a->SetController(animation::AnimationLibrary::Of(GetEngine()).GetController(CharacterAnimation::kController));
    }
    auto* hook = GetOrAdd<LocalPlayerAnimationHook>(a->GetGameObject());
    hook->player = this;
    // Remembered so that the unhooking still finds this hook after the animator has changed.
    animationHook_ = hook;
    auto* steps = footstepsComponent.Get();
    steps->playerId = id;
    steps->isLocalPlayer = IsLocalPlayer();
    steps->playerTransform = statePredicted.Get();
    steps->AddAnimationComponent(hook);
    // Skipped when the body is built before NetworkStart has made the fishing handler.
    if (fishingHandler) fishingHandler->SetAnimationCallback(hook);
}

// Undoes each link made by the hooking. With no hook remembered it does nothing, so the first
// RebuildBody and repeated calls are harmless.
void GamePlayer::TryUnHookHumanoidAnimationEvents() {
    auto* hook = animationHook_.Get();
    if (!hook) return;
    hook->player = nullptr;
    if (auto* steps = footstepsComponent.Get()) steps->ClearAnimationComponent(hook);
    if (fishingHandler) fishingHandler->UnSetAnimationCallback(hook);
    animationHook_.Reset();
}

void GamePlayer::StopStunSound() {
    if (auto* source = stunAudioSource.Get())
        if (auto* audio = AudioManager::Instance()) audio->Stop(source);
    stunAudioSource.Reset();
}

// Takes the caller's reference itself, so that it is cleared here and the caller cannot go on
// using an object that is back in the pool.
void GamePlayer::ReleaseEffect(engine::Ref<engine::GameObject>& effect) {
    if (effect)
        if (auto* pools = PoolManager::Instance()) pools->ReleaseObject(effect);
    effect.Reset();
}

// These three answer false until NetworkStart has created the fishing handler.
bool GamePlayer::IsFishingRodTriggered() const { return fishingHandler && fishingHandler->isFishingRodTriggered; }
bool GamePlayer::IsRunningCustomState() const { return fishingHandler && fishingHandler->IsRunningCustomState(); }
bool GamePlayer::HasFishingRodEquipped() const { return fishingHandler && fishingHandler->HasFishingRodEquipped(); }

engine::Vector3 GamePlayer::GetBodyCenter() const {
    auto* character = bodyCharacter.Get();
    if (!character) return GetTransform().Position();
    const auto& t = character->GetTransform();
    // Offset along the body's own up axis, so the point stays right when the body is tilted.
    return t.Position() + t.Up() * 0.6f;
}

engine::Vector3 GamePlayer::BodyUp() const {
    auto* character = bodyCharacter.Get();
    return character ? character->GetTransform().Up() : engine::Vector3{0, 1, 0};
}

// Creates a new object on each call and keeps no reference to it, so the caller must dispose of
// it. Null when the player has no body yet.
engine::GameObject* GamePlayer::GetPlayerBody() const {
    auto* character = bodyCharacter.Get();
    if (!character) return nullptr;
    // A fresh body of the same type wearing the same outfit.
    auto* copy = engine::GameObject::Create("CharacterBody");
    // Placed far from the origin, so the copy does not appear among the players before the caller
    // moves it.
    copy->GetTransform().SetPosition({10000, 0, 10000});
    auto* twin = copy->AddComponent<CharacterBody>();
    twin->Init();
    twin->SetGendreWithOutfit(character->CurrentType(), character->GetCosmeticEquipped());
    twin->emotesEquipped = character->emotesEquipped;
    return copy;
}

// Before NetworkStart this gives the zero vector, not the transform's position.
engine::Vector3 GamePlayer::Position() const {
    return movementHandler ? movementHandler->Position() : engine::Vector3{};
}
engine::Quaternion GamePlayer::Rotation() const {
    return movementHandler ? movementHandler->Rotation() : engine::Quaternion::Identity();
}
