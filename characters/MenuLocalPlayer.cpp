/*
 * Runs the menu character from set-up to removal. OnCreate collects the components, dresses the
 * body from UserService and subscribes to look changes; a frame later the animator is taken and
 * hooked to the footsteps. Cosmetic, pet and emote events then change the character and write the
 * whole look back through SavePlayerEquippment, while an outfit event goes to UserService first
 * and is worn on the reload. Fixed updates turn input into velocity and a target heading, and
 * OnUpdate eases the visible body towards that heading.
 */
#include "characters/MenuLocalPlayer.h"

#include <algorithm>
#include <map>
#include <vector>

#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/FadeableRenderer.h"
#include "characters/IdleStateMachineBehaviour.h"
#include "match/LocalPlayerCosmeticEvents.h"
#include "characters/LocalPlayerPet.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "online/LocalPlayerOutfitUpdatedEvent.h"
#include "online/UserService.h"
#include "online/UserUpdatedEvent.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/TextRenderer.h"
#include "world/LocalPlayerAnimationHook.h"
#include "world/LocalPlayerFootsteps.h"
#include "world/MoveDirectionIndicator.h"
#include "world/SortableRenderer.h"
#include "world/StaticCamera.h"

engine::Ref<MenuLocalPlayer> MenuLocalPlayer::current_;

namespace {
template <class T>
T* Child(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}
template <class T>
T* GetOrAdd(engine::GameObject& go) {
    // Reuses a component already there, so hooking the same animator again does not stack a second
    // hook or footsteps component.
    if (T* c = go.GetComponent<T>()) return c;
    return go.AddComponent<T>();
}
UserService* Users() { return UserService::HasInstance() ? UserService::Instance() : nullptr; }
const DataService* Data() { return DataService::HasInstance() ? DataService::Instance() : nullptr; }
}  // namespace

void MenuLocalPlayer::OnCreate() {
    if (current_ && current_.Get() != this) {
        // A second menu character removes itself before it sets anything up. Its listening_ stays
        // false and current_ keeps pointing at the first, so its OnDestroy leaves both the
        // listeners and the current instance alone.
        engine::Destroy(&GetGameObject());
        return;
    }
    current_ = this;
    if (render::Camera* camera = render::Camera::Main())
        if (auto* menuCamera = camera->GetGameObject().GetComponent<StaticCamera>())
            menuCamera->zoomFactor = kCameraZoom;

    auto& root = GetGameObject();
    auto& t = GetTransform();
    sortableRenderer = root.GetComponent<SortableRenderer>();
    fadeableRenderer = root.GetComponent<FadeableRenderer>();
    rigidBody = root.GetComponent<physics::Rigidbody>();
    nameLabel = Child<render::TextRenderer>(t, "NameLabel");
    if (engine::Transform* icons = t.Find("IconGroup")) iconGroup = &icons->GetGameObject();
    moveDirectionIndicator = Child<MoveDirectionIndicator>(t, "Feets/MoveDirectionHolder");
    if (engine::Transform* b = t.Find("CharacterBody")) body = &b->GetGameObject();
    playerPet = root.GetComponent<LocalPlayerPet>();

    if (MoveDirectionIndicator* m = moveDirectionIndicator.Get()) m->SetEnable(true);
    if (engine::GameObject* b = body.Get()) {
        characterBody = GetOrAdd<CharacterBody>(*b);
        characterBody->Init();
    }
    if (LocalPlayerPet* pet = playerPet.Get()) {
        pet->SetPlayer(&t);
        pet->SetPlayerBody(body ? &body->GetTransform() : nullptr);
    }
    LoadPlayerEquippement();
    RefreshNameLabel();
    StartRoutine(AfterFirstFrame());

    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &MenuLocalPlayer::OnUserUpdated);
        bus->AddListener(this, &MenuLocalPlayer::OnCosmeticEquipped);
        bus->AddListener(this, &MenuLocalPlayer::OnOutfitEquipped);
        bus->AddListener(this, &MenuLocalPlayer::OnOutfitUpdated);
        bus->AddListener(this, &MenuLocalPlayer::OnEmoteDance);
        bus->AddListener(this, &MenuLocalPlayer::OnPetUpdated);
        bus->AddListener(this, &MenuLocalPlayer::OnEmotesUpdated);
        listening_ = true;
    }
}

void MenuLocalPlayer::OnDestroy() {
    TryUnHookAnimationEvents();
    if (current_.Get() == this) current_.Reset();
    if (!listening_ || !EventManager::HasInstance()) return;
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveListener(this, &MenuLocalPlayer::OnUserUpdated);
        bus->RemoveListener(this, &MenuLocalPlayer::OnCosmeticEquipped);
        bus->RemoveListener(this, &MenuLocalPlayer::OnOutfitEquipped);
        bus->RemoveListener(this, &MenuLocalPlayer::OnOutfitUpdated);
        bus->RemoveListener(this, &MenuLocalPlayer::OnEmoteDance);
        bus->RemoveListener(this, &MenuLocalPlayer::OnPetUpdated);
        bus->RemoveListener(this, &MenuLocalPlayer::OnEmotesUpdated);
    }
}

engine::Routine MenuLocalPlayer::AfterFirstFrame() {
    co_await engine::NextFrame{};
    PlaceIconGroup();
    if (CharacterBody* c = characterBody.Get()) animator = c->GetAnimator();
    // Triggered only on an animator that already has a controller; one without gets its controller
    // from the hook call below.
    if (BodyAnimator* a = animator.Get())
        if (a->HasController()) a->SetTrigger("ToIdle");
    TryHookHumanoidAnimationEvents();
}

engine::Routine MenuLocalPlayer::PlaceIconGroupNextFrame() {
    co_await engine::NextFrame{};
    PlaceIconGroup();
}

void MenuLocalPlayer::RefreshNameLabel() {
    UserService* users = Users();
    if (render::TextRenderer* label = nameLabel.Get()) label->text = users ? users->GetUserName() : "";
}

void MenuLocalPlayer::PlaceIconGroup() {
    engine::GameObject* icons = iconGroup.Get();
    if (!icons) return;
    const float w = nameLabel ? nameLabel->RenderedWidth() : 0;
    // The group moves left by half the label's width, so a longer name pushes it further out: a
    // width of 2 gives x = -0.278 - 1 = -1.278.
    icons->GetTransform().SetLocalPosition({-0.278f - w / 2, 3, 1.7997f});
}

void MenuLocalPlayer::ReCollectRenderers() {
    if (SortableRenderer* s = sortableRenderer.Get()) s->MarkAsDirty();
    if (FadeableRenderer* f = fadeableRenderer.Get()) f->MarkAsDirty();
}

void MenuLocalPlayer::TryHookHumanoidAnimationEvents() {
    BodyAnimator* a = animator.Get();
    if (!a) return;
    if (!a->HasController()) {
        CharacterAnimation::RegisterBehaviours(GetEngine());
        a->SetController(animation::AnimationLibrary::Of(GetEngine()).GetController(CharacterAnimation::kController));
    }
    // The hook sits on the animator's object and the footsteps on this root, so a new animator can
    // bring a new hook while the footsteps component stays. Both are remembered so that
    // TryUnHookAnimationEvents can part them again.
    auto* hook = GetOrAdd<LocalPlayerAnimationHook>(a->GetGameObject());
    auto* steps = GetOrAdd<LocalPlayerFootsteps>(GetGameObject());
    steps->isLocalPlayer = true;
    steps->playerTransform = &GetTransform();
    steps->AddAnimationComponent(hook);
    hook_ = hook;
    footsteps_ = steps;
}

void MenuLocalPlayer::TryUnHookAnimationEvents() {
    if (LocalPlayerFootsteps* steps = footsteps_.Get())
        if (LocalPlayerAnimationHook* hook = hook_.Get()) steps->ClearAnimationComponent(hook);
    hook_.Reset();
}

bool MenuLocalPlayer::CanLocalPlayerMove() const {
    InputService* input = InputService::HasInstance() ? InputService::Instance() : nullptr;
    return !input || !input->ShouldBlockKeyBoardInputs();
}

void MenuLocalPlayer::LoadPlayerEquippement() {
    CharacterBody* c = characterBody.Get();
    UserService* users = Users();
    if (!c || !users) return;
    // The gender comes first because the items below are put on whichever body is current.
    c->SetGendre(users->GetBodyGender(), false, false);
    const auto& ids = users->GetBodyEquippment();
    if (ids.empty()) {
        c->ResetCurrentBodyToDefault();
        return;
    }
    const DataService* data = Data();
    for (int32_t id : ids) c->EquipCosmeticItemToCurrentBody(data ? data->GetCosmeticById(id) : nullptr);
    if (LocalPlayerPet* pet = playerPet.Get())
        if (auto record = data ? data->GetPetById(users->GetPetId()) : nullptr) pet->SetPet(*record);
    const auto& emotes = users->GetEmotesEquipped();
    // Stops at the shorter of the stored list and the slots: two stored emotes set slots 0 and 1
    // and leave the rest as they were. Without a data service the slots reached are given null.
    for (size_t i = 0; i < emotes.size() && i < CharacterBody::kEmoteSlots; ++i)
        c->SetEmoteDance(data ? data->GetEmoteDanceById(emotes[i]).get() : nullptr, static_cast<int>(i));
    ReCollectRenderers();
}

void MenuLocalPlayer::SavePlayerEquippment() {
    CharacterBody* c = characterBody.Get();
    UserService* users = Users();
    if (!c || !users) return;
    std::map<DataCosmeticType, int32_t> equipped;
    // Types without a cosmetic are left out of the map rather than stored with a placeholder id.
    for (const auto& [type, cosmetic] : c->GetCosmeticEquipped())
        if (cosmetic) equipped[type] = cosmetic->id;
    // 0 without a pet holder; otherwise the holder's recorded id, which SetPet leaves unchanged
    // when a pet's template is missing.
    const int32_t petId = playerPet ? playerPet->GetPetId() : 0;
    std::vector<int32_t> emotes(c->GetEmotesEquipped().begin(), c->GetEmotesEquipped().end());
    users->SetUserBodyEquippment(c->CurrentType(), equipped, petId, &emotes);
}

void MenuLocalPlayer::OnFixedUpdate() {
    engine::Vector3 d{};
    if (CanLocalPlayerMove() && InputService::HasInstance())
        if (InputService* input = InputService::Instance()) {
            // Normalising makes diagonal walking no faster than straight walking, and the input's
            // y becomes world z. When input is blocked d stays zero, so the velocity below is
            // cleared and the character stops at once.
            const engine::Vector2 delta = input->GetMovementDelta(GetTransform().Position()).Normalized();
            d = {delta.x, 0, delta.y};
        }
    if (physics::Rigidbody* r = rigidBody.Get()) r->velocity = d * kSpeed;
    const bool moving = d.SqrMagnitude() > 0;
    // The heading changes only while moving, so the character keeps facing its last direction.
    // Each fixed step covers 60 % of the remaining turn: of 90 degrees, 36 are left after one step
    // and 14.4 after two.
    if (moving)
        targetBodyRotation = engine::Quaternion::Slerp(targetBodyRotation, engine::Quaternion::LookRotation(d), 0.6f);
    BodyAnimator* a = animator.Get();
    if (a && a->HasController()) {
        a->SetBool("isMoving", moving);
    } else if (CharacterBody* c = characterBody.Get()) {
        // Recovers when the animator is gone or lacks a controller: takes the current body's
        // animator and hooks it, so isMoving can be set again from the next step.
        animator = c->GetAnimator();
        TryHookHumanoidAnimationEvents();
    }
}

void MenuLocalPlayer::OnUpdate() {
    engine::GameObject* b = body.Get();
    if (!b) return;
    engine::Transform& t = b->GetTransform();
    // The tilt multiplies from the left, so it is applied after the heading and around the world x
    // axis; the lean stays the same whichever way the character faces.
    const engine::Quaternion goal = engine::Quaternion::Euler(60, 0, 0) * targetBodyRotation;
    // The step scales with frame time: at 60 frames a second it covers 12 / 60 = 0.2 of the
    // remaining angle.
    t.SetRotation(engine::Quaternion::Slerp(t.Rotation(), goal, engine::Time::Current().DeltaTime() * 12));
}

void MenuLocalPlayer::OnUserUpdated(const UserUpdatedEvent& e) {
    RefreshNameLabel();
    StartRoutine(PlaceIconGroupNextFrame());
    if (e.user) return;
    if (UserService* users = Users()) users->FetchUserBodyEquippment();
    LoadPlayerEquippement();
}

void MenuLocalPlayer::OnCosmeticEquipped(const LocalPlayerCosmeticEquippedEvent& e) {
    CharacterBody* c = characterBody.Get();
    if (!c) return;
    // The order matters: SetGendre may change the animator, so the old hook is released before it
    // and the animator found afterwards is hooked. The item then goes on the body now current, and
    // the save comes last because it reads the result back from that body.
    TryUnHookAnimationEvents();
    c->SetGendre(e.gender, false, true);
    animator = c->GetAnimator();
    TryHookHumanoidAnimationEvents();
    const DataService* data = Data();
    c->EquipCosmeticItemToCurrentBody(data ? data->GetCosmeticById(e.id) : nullptr);
    ReCollectRenderers();
    SavePlayerEquippment();
}

void MenuLocalPlayer::OnOutfitEquipped(const LocalPlayerOutfitEquippedEvent& e) {
    UserService* users = Users();
    if (!users) return;
    std::map<DataCosmeticType, int32_t> equipped;
    for (const auto& cosmetic : e.outfit)
        if (cosmetic) equipped[cosmetic->type] = cosmetic->id;
    // Keeps the stored gender and pet and passes null in place of an emote list. The visible body
    // is not dressed here; OnOutfitUpdated reloads it from UserService.
    users->SetUserBodyEquippment(users->GetBodyGender(), equipped, users->GetPetId(), nullptr);
}

void MenuLocalPlayer::OnOutfitUpdated(const LocalPlayerOutfitUpdatedEvent&) { LoadPlayerEquippement(); }

void MenuLocalPlayer::OnEmoteDance(const InputEmoteDanceTrigger& e) {
    CharacterBody* c = characterBody.Get();
    // An id of -1 marks a slot without an emote, so no trigger is fired. The clamp below keeps the
    // name within Emote0 to Emote3; index 2 gives Emote2.
    if (!c || c->GetEmoteDanceIdAtIndex(e.emoteDanceIndex) == -1) return;
    if (BodyAnimator* a = c->GetAnimator())
        a->SetTrigger("Emote" + std::to_string(std::clamp(e.emoteDanceIndex, 0, 3)));
}

void MenuLocalPlayer::OnPetUpdated(const LocalPlayerPetUpdatedEvent& e) {
    const DataService* data = Data();
    auto record = data ? data->GetPetById(e.petId) : nullptr;
    if (!record) return;
    if (LocalPlayerPet* pet = playerPet.Get()) pet->SetPet(*record);
    SavePlayerEquippment();
}

void MenuLocalPlayer::OnEmotesUpdated(const LocalPlayerEmotesUpdatedEvent& e) {
    CharacterBody* c = characterBody.Get();
    if (!c) return;
    const DataService* data = Data();
    // A list shorter than the slots leaves the later ones untouched; the save below then stores
    // the body's full emote list, not just the ids received.
    for (size_t i = 0; i < e.emotesIds.size() && i < CharacterBody::kEmoteSlots; ++i)
        c->SetEmoteDance(data ? data->GetEmoteDanceById(e.emotesIds[i]).get() : nullptr, static_cast<int>(i));
    SavePlayerEquippment();
}
