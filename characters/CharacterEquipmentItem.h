#pragma once
// One place on a humanoid body where a cosmetic of one type is worn: the instantiated model,
// its binding to the body's bones, the naked body part beneath it, its colours and the slot's
// default. Driven by the body; never acts by itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticGender.h"
#include "core/data/DataCosmeticType.h"
#include "core/data/DataCosmeticVariation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"

class CharacterEquipmentItem {
public:
    using Cosmetic = std::shared_ptr<const DataCosmetic>;
    static constexpr float kOutlineWidth = 0.025f;

    CharacterEquipmentItem(DataCosmeticGender gender, DataCosmeticType type, render::SkinnedMeshRenderer* baseRenderer,
                           engine::Transform* container);
    virtual ~CharacterEquipmentItem() = default;

    DataCosmeticGender Gender() const { return gender; }
    DataCosmeticType Type() const { return type; }
    render::SkinnedMeshRenderer* BaseMesh() const { return baseMesh.Get(); }
    engine::Transform* Container() const { return container.Get(); }
    const Cosmetic& GetDataCosmetic() const { return dataCosmetic; }
    const Cosmetic& ParentDataCosmetic() const { return parentDataCosmetic; }
    engine::GameObject* Equipped() const { return equipped.Get(); }
    bool IsLocked() const { return isLocked; }
    int32_t DefaultItemId() const { return defaultItemId; }
    bool IsRequired() const { return isRequired; }
    void SetIsLocked(bool v) { isLocked = v; }
    void SetIsRequired(bool v) { isRequired = v; }
    void SetShouldApplySkin(bool v) { shouldApplySkin = v; }
    void SetShouldHideBaseMesh(bool v) { shouldHideBaseMesh = v; }
    void SetShouldHighlight(bool v) { shouldHighlight = v; }
    void SetShouldHighlightBaseMesh(bool v) { shouldHighlightBaseMesh = v; }
    void SetDefaultItemId(int32_t id) { defaultItemId = id; }
    engine::Vector3 InitialLocalPosition() const { return initialLocalPosition; }
    engine::Vector3 InitialRotation() const { return initialRotation; }

    bool IsValid() const;
    bool IsBaseMeshAvailableAndActive() const;
    bool IsEquipedMeshAvailableAndActive() const;

    virtual render::Renderer* GetEquippedRenderer() const;
    virtual void ClearEquipped();
    virtual void SetSkinColor(const DataCosmeticVariation* skinVariation);
    // Puts a cosmetic on (the worn record and its model record); answers whether anything changed.
    virtual bool OnEquipCosmetic(const Cosmetic& dataCosmetic, const Cosmetic& parentDataCosmetic, int layer);
    virtual void ApplyMeshEquipmentizer();
    // A cosmetic was put on somewhere on the body.
    virtual void OnItemEquipped(const Cosmetic& dataCosmetic);

    void Reset();
    // Back to the slot's default (empty without one); false when the default cannot be worn.
    bool ResetToDefault();
    void ForceHide(bool hide, bool hideEquipped);
    void SetVariationColor(const std::vector<DataCosmeticVariation>* variation);
    void SetOutlineState(bool state);

protected:
    // The worn record's name, else its model record's, else empty.
    std::string CurrentName() const;
    void ShowBaseMesh(bool shown);

    DataCosmeticGender gender;
    DataCosmeticType type;
    engine::Ref<render::SkinnedMeshRenderer> baseMesh;
    engine::Ref<engine::Transform> container;
    Cosmetic dataCosmetic;
    Cosmetic parentDataCosmetic;
    engine::Ref<engine::GameObject> equipped;
    bool isLocked = false;
    int32_t defaultItemId = -1;
    bool isRequired = false;
    engine::Vector3 initialLocalPosition{};
    engine::Vector3 initialRotation{};
    bool shouldApplySkin = true;
    bool shouldHideBaseMesh = true;
    bool shouldHighlight = true;
    bool shouldHighlightBaseMesh = true;
    render::MaterialPropertyBlock matPropertyBlock;
    render::MaterialPropertyBlock variationPropertyBlock;
};
