/*
 * Puts a cosmetic's prefab under the slot's container, binds it to the body and shows or hides the
 * body part beneath. OnEquipCosmetic is the centre: it resolves a model name, replaces the
 * instance when that name changes, then colours it and stores the worn and model records. Those
 * records steer later calls: whether equipping is a repeat, whether the instance can be kept and
 * what ForceHide restores. Subclasses alter single steps by overriding ClearEquipped,
 * ApplyMeshEquipmentizer and GetEquippedRenderer, which are reached from within it.
 */
#include "characters/CharacterEquipmentItem.h"

#include "characters/ColorChangerFactory.h"
#include "characters/MeshEquipmentizer.h"
#include "core/CompositeFormat.h"
#include "core/GameObjectExtensions.h"
#include "core/Logger.h"
#include "core/assets/AssetManager.h"
#include "core/assets/PrefabAsset.h"
#include "core/data/DataService.h"
#include "core/serialization/JsonEnum.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"

namespace {

constexpr const char* kNoCosmetic = "None";
constexpr const char* kModelPath = "Prefabs/Character/{0}/{1}";

}  // namespace

CharacterEquipmentItem::CharacterEquipmentItem(DataCosmeticGender g, DataCosmeticType t,
                                               render::SkinnedMeshRenderer* baseRenderer, engine::Transform* c)
    : gender(g), type(t), baseMesh(baseRenderer), container(c) {}

// An optional or locked slot is valid even when empty; a required one needs a model that is
// present and active.
bool CharacterEquipmentItem::IsValid() const { return !isRequired || isLocked || (equipped && equipped->ActiveSelf()); }

bool CharacterEquipmentItem::IsBaseMeshAvailableAndActive() const {
    return shouldHighlightBaseMesh && baseMesh && baseMesh->GetGameObject().ActiveSelf();
}

bool CharacterEquipmentItem::IsEquipedMeshAvailableAndActive() const {
    return shouldHighlight && equipped && equipped->ActiveSelf();
}

render::Renderer* CharacterEquipmentItem::GetEquippedRenderer() const {
    return equipped ? equipped->GetComponentInChildren<render::Renderer>(true) : nullptr;
}

void CharacterEquipmentItem::ClearEquipped() {
    if (auto* go = equipped.Get()) engine::Destroy(go);
    equipped.Reset();
}

void CharacterEquipmentItem::ShowBaseMesh(bool shown) {
    if (auto* mesh = baseMesh.Get()) mesh->GetGameObject().SetActive(shown);
}

void CharacterEquipmentItem::Reset() {
    if (shouldHideBaseMesh) ShowBaseMesh(true);
    ClearEquipped();
    // Without this, equipping the same id again would count as already worn and load nothing. The
    // model record stays, but with equipped empty the next equip instantiates anyway.
    dataCosmetic.reset();
}

// Reset has to run first: with no worn record left, OnEquipCosmetic cannot answer false because
// the default is already on. A negative id means no default, and the emptied slot counts as
// success.
bool CharacterEquipmentItem::ResetToDefault() {
    Reset();
    if (defaultItemId < 0) return true;
    auto* data = DataService::Instance();
    Cosmetic record = data ? data->GetCosmeticById(defaultItemId) : nullptr;
    if (!record) return false;
    Cosmetic model = record;
    // A variant points to its model by parentId: a record with parentId 5 is worn with record 5 as
    // its model, one with parentId 0 is its own model.
    if (record->parentId > 0) model = data->GetCosmeticById(record->parentId);
    int layer = baseMesh ? baseMesh->GetGameObject().Layer() : 0;
    return OnEquipCosmetic(record, model, layer);
}

// With both flags false this restores the normal look; otherwise each flag sets its own object
// directly. For example, (true, false) hides the base mesh and shows the equipped model.
void CharacterEquipmentItem::ForceHide(bool hide, bool hideEquipped) {
    if (!hide && !hideEquipped) {
        if (auto* go = equipped.Get()) go->SetActive(true);
        if (baseMesh) {
            // The base mesh stays hidden only if something is worn, the slot allows hiding and the
            // model asks for it, in line with the choice made in OnEquipCosmetic.
            bool hidden =
                dataCosmetic && shouldHideBaseMesh && parentDataCosmetic && parentDataCosmetic->hideBaseSkinMesh;
            ShowBaseMesh(!hidden);
        }
        return;
    }
    if (baseMesh) ShowBaseMesh(!hide);
    if (auto* go = equipped.Get()) go->SetActive(!hideEquipped);
}

// Colours the base mesh, not the equipped model. Types outside the list, such as Hair, Hat, Eyes
// and Lips, are left alone.
void CharacterEquipmentItem::SetSkinColor(const DataCosmeticVariation* skinVariation) {
    using T = DataCosmeticType;
    switch (type) {
        case T::Head:
        case T::Torso:
        case T::Pants:
        case T::Hands:
        case T::Arms:
        case T::Shoes:
        case T::Face:
        case T::Scarf:
            break;
        default:
            return;
    }
    if (!baseMesh) return;
    if (auto* colors = ColorChangerFactory::Instance())
        colors->SetRendererColor(baseMesh.Get(), &variationPropertyBlock, skinVariation);
}

void CharacterEquipmentItem::SetVariationColor(const std::vector<DataCosmeticVariation>* variation) {
    if (!equipped) return;
    if (auto* colors = ColorChangerFactory::Instance())
        colors->SetRendererColor(GetEquippedRenderer(), &variationPropertyBlock, variation);
}

void CharacterEquipmentItem::SetOutlineState(bool state) {
    if (!equipped) return;
    auto* renderer = equipped->GetComponentInChildren<render::Renderer>(true);
    if (!renderer) return;
    // Reads the current block first, so the colours already on the renderer are kept when the
    // outline changes.
    renderer->GetPropertyBlock(matPropertyBlock);
    // Switching off writes 0 rather than removing the property. Switched on, 0.025 becomes a ring
    // of 0.025 x 40 = 1 pixel in CharacterShading.
    matPropertyBlock.SetFloat("_Extrusion", state ? kOutlineWidth : 0.0f);
    renderer->SetPropertyBlock(matPropertyBlock);
}

void CharacterEquipmentItem::ApplyMeshEquipmentizer() {
    auto* go = equipped.Get();
    // With shouldApplySkin off, the model simply hangs under the container and is not bound to the
    // base mesh.
    if (!go || !baseMesh || !shouldApplySkin) return;
    auto* equipmentizer = GameObjectExtensions::GetOrAddComponent<MeshEquipmentizer>(*go);
    equipmentizer->SetTargetSkinRenderer(baseMesh.Get());
    equipmentizer->Execute();
}

void CharacterEquipmentItem::OnItemEquipped(const Cosmetic&) {}

std::string CharacterEquipmentItem::CurrentName() const {
    if (dataCosmetic && !dataCosmetic->internalName.empty()) return dataCosmetic->internalName;
    if (parentDataCosmetic) return parentDataCosmetic->internalName;
    return {};
}

bool CharacterEquipmentItem::OnEquipCosmetic(const Cosmetic& worn, const Cosmetic& model, int layer) {
    if (!worn || !model || model->internalName.empty()) return false;
    // The same item again only makes its model visible, which undoes an earlier hide, and reports
    // no change.
    if (dataCosmetic && dataCosmetic->id == worn->id) {
        if (auto* go = equipped.Get()) go->SetActive(true);
        return false;
    }
    if (model->internalName == kNoCosmetic) {
        // Stores the model record, not the worn one, so the slot's current id is that of the
        // "None" model.
        dataCosmetic = model;
        if (shouldHideBaseMesh) ShowBaseMesh(true);
        ClearEquipped();
        return true;
    }
    const std::string modelName = worn->internalName.empty() ? model->internalName : worn->internalName;
    // CurrentName still speaks for the previous item here. When both resolve to the same model, as
    // two colour variants do, the instance is kept and only recoloured below.
    if (!equipped || !parentDataCosmetic || CurrentName() != modelName) {
        const std::string path = StringFormat(kModelPath, EnumName(type), modelName);
        auto* assets = AssetManager::Instance();
        auto prefab = assets ? assets->GetAsset<PrefabAsset>(path) : nullptr;
        if (!prefab) {
            Logger::Error("Equippement object not found: {0}", path);
            return false;
        }
        // Runs only once the prefab is at hand, so a failed load leaves the old model on.
        ClearEquipped();
        if (engine::GameObject* go = prefab->Instantiate(container.Get())) {
            equipped = go;
            GameObjectExtensions::SetLayer(*go, layer, true);
            ApplyMeshEquipmentizer();
            // The resting pose is read after binding and before any shift; the hat slot adds its
            // hair offsets to it.
            initialLocalPosition = go->GetTransform().LocalPosition();
            initialRotation = go->GetTransform().LocalEulerAngles();
        }
    }
    if (!equipped)
        Logger::Error("Fail to load item: {0}", modelName);
    else
        equipped->SetActive(true);
    if (baseMesh && shouldHideBaseMesh) ShowBaseMesh(!model->hideBaseSkinMesh);
    SetVariationColor(&worn->variation);
    // Written last, because the comparisons above need the records of the previous item.
    dataCosmetic = worn;
    parentDataCosmetic = model;
    return true;
}
