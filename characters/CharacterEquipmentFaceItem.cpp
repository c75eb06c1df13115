/*
 * Equips eyes and lips as expression sets handed to the face's state machine, where other slots
 * instantiate a prefab. Two paths meet in expressionController: OnEquipCosmetic loads a set by
 * name and stores the records, while OnItemEquipped reacts to a newly worn head and moves this
 * slot's driver onto that head's part or back to the base mesh. The head slot must already hold
 * its new model when the head is announced, because the part is looked up beneath it.
 */
#include "characters/CharacterEquipmentFaceItem.h"

#include "core/CompositeFormat.h"
#include "core/GameObjectExtensions.h"
#include "core/Logger.h"
#include "core/assets/AssetManager.h"

namespace {

constexpr const char* kNoCosmetic = "None";

}  // namespace

// Returns null both when the asset is missing and when there is no asset manager; callers then
// give up before touching their records, so the previous set stays in force.
std::shared_ptr<const ScriptableExpressionSet> CharacterEquipmentFaceItem::LoadSet(const char* folder,
                                                                                   const std::string& name) const {
    const std::string path = StringFormat("Data/Expressions/{0}/{1}", folder, name);
    auto* assets = AssetManager::Instance();
    auto set = assets ? assets->GetAsset<ScriptableExpressionSet>(path) : nullptr;
    if (!set) Logger::Error("Expression set not found: {0}", path);
    return set;
}

void CharacterEquipmentFaceItem::OnItemEquipped(const Cosmetic& announced) {
    if (!announced || announced->type != DataCosmeticType::Head) return;
    engine::GameObject* head = headItem ? headItem->Equipped() : nullptr;
    engine::Transform* part = head ? head->GetTransform().Find(HeadPartPath()) : nullptr;
    if (part) {
        // The part belongs to the head slot's model and was not instantiated by this slot, so the
        // reference has to be taken anew with each head.
        equipped = &part->GetGameObject();
        // Works on the object in equipped, so the assignment above has to come first.
        ApplyMeshEquipmentizer();
        equipped->SetActive(true);
        ShowBaseMesh(false);
        OnUpdateExpressionDriver(equipped.Get());
    } else {
        // No head model, or one without this part: the face goes back to the body's own mesh, and
        // the driver follows it.
        equipped.Reset();
        ShowBaseMesh(true);
        OnUpdateExpressionDriver(baseMesh ? &baseMesh->GetGameObject() : nullptr);
    }
}

void CharacterEquipmentFaceItem::OnUpdateExpressionDriver(engine::GameObject* targetMesh) {
    if (!expressionController || !targetMesh) return;
    ExpressionDriver* current = CurrentDriver();
    // A driver already sitting on the target is kept, so announcing the same head twice does not
    // hand it over again.
    if (current && &current->GetGameObject() == targetMesh) return;
    HandDriver(GameObjectExtensions::GetOrAddComponent<ExpressionDriver>(*targetMesh));
}

ExpressionDriver* CharacterEquipmentEyeItem::CurrentDriver() const {
    return expressionController ? expressionController->GetEyeExpressionDriver() : nullptr;
}

void CharacterEquipmentEyeItem::HandDriver(ExpressionDriver* driver) {
    // Dereferences without a check: OnUpdateExpressionDriver calls this only after testing the
    // controller.
    expressionController->SetEyeExpressionDriver(driver);
}

ExpressionDriver* CharacterEquipmentLipsItem::CurrentDriver() const {
    return expressionController ? expressionController->GetMouthExpressionDriver() : nullptr;
}

void CharacterEquipmentLipsItem::HandDriver(ExpressionDriver* driver) {
    expressionController->SetMouthExpressionDriver(driver);
}

bool CharacterEquipmentEyeItem::OnEquipCosmetic(const Cosmetic& worn, const Cosmetic& model, int) {
    if (!worn || !model) return false;
    if (dataCosmetic && dataCosmetic->id == worn->id) return false;
    if (model->internalName.empty() || model->internalName == kNoCosmetic) return false;
    // The worn record's name wins over the model's: an unnamed variant of a model named "Round"
    // loads "Data/Expressions/Eyes/Round".
    const std::string setName = worn->internalName.empty() ? model->internalName : worn->internalName;
    // Variants that share a set skip the load and differ only by the material variation applied
    // below.
    if (setName != CurrentName()) {
        auto set = LoadSet("Eyes", setName);
        if (!set) return false;
        if (expressionController) expressionController->SetEyesExpressionSet(std::move(set));
    }
    dataCosmetic = worn;
    parentDataCosmetic = model;
    // The driver gets a raw pointer, so the record is stored in dataCosmetic first, which keeps it
    // alive while worn.
    if (ExpressionDriver* driver = CurrentDriver()) driver->SetMaterialVariation(worn.get());
    return true;
}

// Unlike the eyes, lips take their set from the worn record's name alone; an unnamed record is
// refused even if its model has a name.
bool CharacterEquipmentLipsItem::OnEquipCosmetic(const Cosmetic& worn, const Cosmetic& model, int) {
    if (!worn || !model) return false;
    if (dataCosmetic && dataCosmetic->id == worn->id) return false;
    if (worn->internalName.empty() || worn->internalName == kNoCosmetic) return false;
    auto set = LoadSet("Lips", worn->internalName);
    if (!set) return false;
    if (expressionController) expressionController->SetMouthExpressionSet(std::move(set));
    dataCosmetic = worn;
    parentDataCosmetic = model;
    return true;
}
