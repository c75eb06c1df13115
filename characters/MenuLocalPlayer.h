/*
 * Holds the references and state by which one menu character is dressed, moved and saved. Callers
 * reach it through Current, which is null while there is none. Fixed updates write
 * targetBodyRotation and the per-frame update reads it, so the visible turn can be smoother than
 * the physics steps. The equip handlers share characterBody, playerPet and animator, and the load
 * and save methods carry the look between these and UserService.
 */
#pragma once
// The player's own character in the menu room: wears the stored outfit, pet and emotes, walks
// with the match controls, leaves footsteps and stores every change made to its look.
#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace physics {
class Rigidbody;
}
namespace render {
class TextRenderer;
}
class BodyAnimator;
class CharacterBody;
class FadeableRenderer;
class LocalPlayerAnimationHook;
class LocalPlayerFootsteps;
class LocalPlayerPet;
class MoveDirectionIndicator;
class SortableRenderer;
struct UserUpdatedEvent;
struct LocalPlayerCosmeticEquippedEvent;
struct LocalPlayerOutfitEquippedEvent;
struct LocalPlayerOutfitUpdatedEvent;
struct InputEmoteDanceTrigger;
struct LocalPlayerPetUpdatedEvent;
struct LocalPlayerEmotesUpdatedEvent;

class MenuLocalPlayer : public engine::Component {
public:
    // Length of the velocity while walking; input strength makes no difference, as the direction
    // is normalised first.
    static constexpr float kSpeed = 6.5f;
    static constexpr float kCameraZoom = 0.88f;

    engine::Ref<SortableRenderer> sortableRenderer;
    engine::Ref<FadeableRenderer> fadeableRenderer;
    engine::Ref<physics::Rigidbody> rigidBody;
    engine::Ref<render::TextRenderer> nameLabel;
    engine::Ref<engine::GameObject> iconGroup;
    engine::Ref<MoveDirectionIndicator> moveDirectionIndicator;
    engine::Ref<engine::GameObject> body;
    // The flat heading, without the 60 degree tilt that OnUpdate adds when it turns the body.
    engine::Quaternion targetBodyRotation = engine::Quaternion::Identity();
    // Taken from characterBody, so it must be fetched again after a gender change.
    engine::Ref<BodyAnimator> animator;
    engine::Ref<CharacterBody> characterBody;
    engine::Ref<LocalPlayerPet> playerPet;

    static bool Exists() { return current_.Get() != nullptr; }
    static MenuLocalPlayer* Current() { return current_.Get(); }

    void LoadPlayerEquippement();
    void SavePlayerEquippment();
    bool CanLocalPlayerMove() const;
    // Needs animator to be set first and returns without effect otherwise.
    void TryHookHumanoidAnimationEvents();
    void TryUnHookAnimationEvents();

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void RefreshNameLabel();
    void PlaceIconGroup();
    void ReCollectRenderers();
    engine::Routine AfterFirstFrame();
    engine::Routine PlaceIconGroupNextFrame();
    void OnUserUpdated(const UserUpdatedEvent& e);
    void OnCosmeticEquipped(const LocalPlayerCosmeticEquippedEvent& e);
    void OnOutfitEquipped(const LocalPlayerOutfitEquippedEvent& e);
    void OnOutfitUpdated(const LocalPlayerOutfitUpdatedEvent& e);
    void OnEmoteDance(const InputEmoteDanceTrigger& e);
    void OnPetUpdated(const LocalPlayerPetUpdatedEvent& e);
    void OnEmotesUpdated(const LocalPlayerEmotesUpdatedEvent& e);

    static engine::Ref<MenuLocalPlayer> current_;
    engine::Ref<LocalPlayerAnimationHook> hook_;
    engine::Ref<LocalPlayerFootsteps> footsteps_;
    // Set once OnCreate has subscribed, so a duplicate that was turned away does not try to
    // unsubscribe.
    bool listening_ = false;
};
