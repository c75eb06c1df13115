#pragma once
// A player's pet holder: builds the chosen pet ("Prefabs/Character/Pets/{0}") at the scene root,
// tells it whom to follow, forwards the owner's death, visibility and alpha, and outlines it.
// A display holder (menus, previews) keeps its pet standing beside it.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/data/DataPet.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace render {
class Renderer;
}
struct CosmeticRoomClosedEvent;
class PetFollow;

class LocalPlayerPet : public engine::Component {
public:
    static constexpr const char* kPetTemplate = "Prefabs/Character/Pets/{0}";
    static constexpr float kOutlineWidth = 0.025f;

    int32_t petId = 1;
    engine::Ref<PetFollow> currentPet;
    engine::Transform* player = nullptr;      // the owner, the follow target
    engine::Transform* playerBody = nullptr;  // the owner's body
    engine::Ref<engine::GameObject> petObject;
    bool isTargetDeath = false;
    bool isCosmeticPet = false;
    std::optional<render::MaterialPropertyBlock> outlinePropertyBlock;

    // Nothing for an empty internal name or the pet in force (worn, or the "None" pet recorded);
    // "None" removes the pet and records its id; a missing template keeps the id.
    void SetPet(const DataPet& pet);
    void SetPlayer(engine::Transform* t) { player = t; }
    void SetPlayerBody(engine::Transform* t) { playerBody = t; }
    void SetIsCosmeticPet() { isCosmeticPet = true; }
    void SetIsPlayerDeath(bool isTargetDeath);
    bool IsPlayerDead() const { return isTargetDeath; }
    // Ignored while the owner is dead.
    void SetAlpha(float alpha);
    void Show();
    void Hide();
    int32_t GetPetId() const { return petId; }
    engine::Transform* GetPetTransform() const;
    // The active renderers under the pet; none without a pet.
    std::vector<render::Renderer*> GetPetRenderers() const;
    // The skinned meshes' union, centre relative to the pet; all zero without any.
    render::Bounds GetBounds() const;
    void ToggleOutline(bool state);
    void CleanCurrentPet();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void OnCosmeticRoomClosed(const CosmeticRoomClosedEvent& e);
};
