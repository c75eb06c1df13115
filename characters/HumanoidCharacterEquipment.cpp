/*
 * Dresses a humanoid body through a list of slots, one for each wearable type, and passes
 * animation and face requests on to the animator and the expression machine. Init must build the
 * slots first, since an equip without a matching slot does nothing. EquipItem is the central path:
 * it checks the record, hands it to the slot, undoes the extras of the replaced piece and applies
 * those of the new one. Slots that end up invalid go back to their default through
 * ResetItemToDefault, and AnnounceToAll lets the slots react to each other's changes.
 */
#include "characters/HumanoidCharacterEquipment.h"

#include "characters/CharacterEquipementHairItem.h"
#include "characters/CharacterEquipmentFaceItem.h"
#include "characters/CharacterEquipmentHatItem.h"
#include "characters/CharacterEquipmentHeadItem.h"
#include "characters/ExpressionStateMachine.h"
#include "core/CompositeFormat.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "core/TransformExtensions.h"
#include "core/assets/AssetManager.h"
#include "core/data/DataService.h"
#include "core/serialization/JsonEnum.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

using T = DataCosmeticType;

namespace {

DataService* Data() { return DataService::Instance(); }

// Null stands for both an unknown id and an absent data service, so callers need one test.
BaseCharacterEquipment::Cosmetic ById(int32_t id) { return Data() ? Data()->GetCosmeticById(id) : nullptr; }

}  // namespace

void HumanoidCharacterEquipment::OnCreate() {
    if (initOnStart) Init();
}

// Builds a slot for this body's type and files it under the slot's own Type(). The returned
// pointer stays good while bodyItems grows, because only the owning pointers move, not the slots.
template <class S, class... A>
S* HumanoidCharacterEquipment::AddSlot(A&&... args) {
    auto slot = std::make_unique<S>(type, std::forward<A>(args)...);
    S* raw = slot.get();
    bodyItems.emplace_back(raw->Type(), std::move(slot));
    return raw;
}

void HumanoidCharacterEquipment::Init() {
    if (hasnInitialize) return;
    // Despite its name the flag is true once Init has begun; a second run would add the slots
    // again.
    hasnInitialize = true;
    BaseCharacterEquipment::Init();
    // Hat, Face, Mouth and Eyebrows share one base mesh. The first three switch off hiding and
    // highlighting it, which leaves that to the Eyebrows slot.
    auto* hat = AddSlot<CharacterEquipmentHatItem>(eyesbrowsSkinRenderer.Get(), hatBoneContainer.Get());
    hat->SetDefaultItemId(DEFAULT_HAT_ID);
    hat->SetShouldApplySkin(false);
    hat->SetShouldHideBaseMesh(false);
    hat->SetShouldHighlightBaseMesh(false);
    auto* hair = AddSlot<CharacterEquipementHairItem>(headSkinRenderer.Get(), hatBoneContainer.Get());
    hair->SetDefaultItemId(type == DataCosmeticGender::Male ? DEFAULT_MALE_HAIR_ID : DEFAULT_FEMALE_HAIR_ID);
    hair->SetIsRequired(true);
    hair->SetShouldHideBaseMesh(false);
    // Kept in a variable because the eye and lips slots below are built with it, so the head has
    // to come before them.
    auto* head = AddSlot<CharacterEquipmentHeadItem>(headSkinRenderer.Get(), extraContainer.Get());
    auto plain = [&](T t, render::SkinnedMeshRenderer* base, engine::Transform* container, int32_t id) {
        auto* slot = AddSlot<CharacterEquipmentItem>(t, base, container);
        slot->SetDefaultItemId(id);
        return slot;
    };
    for (T t : {T::Face, T::Mouth}) {
        auto* slot = plain(t, eyesbrowsSkinRenderer.Get(), hatBoneContainer.Get(),
                           t == T::Face ? DEFAULT_FACE_ID : DEFAULT_MOUTH_ID);
        slot->SetShouldApplySkin(false);
        slot->SetShouldHideBaseMesh(false);
        slot->SetShouldHighlightBaseMesh(false);
    }
    plain(T::Torso, torsoSkinRenderer.Get(), extraContainer.Get(), DEFAULT_TORSO_ID)->SetIsRequired(true);
    // Hands, Arms and Scarf get -1 in place of a default id.
    plain(T::Hands, handsSkinRenderer.Get(), extraContainer.Get(), -1);
    plain(T::Arms, armsSkinRenderer.Get(), extraContainer.Get(), -1);
    plain(T::Pants, pantsSkinRenderer.Get(), extraContainer.Get(), DEFAULT_PANTS_ID)->SetIsRequired(true);
    plain(T::Shoes, shoesSkinRenderer.Get(), extraContainer.Get(), DEFAULT_SHOES_ID)->SetIsRequired(true);
    auto* back = plain(T::Backpack, nullptr, backBoneContainer.Get(), DEFAULT_BACK_ID);
    back->SetShouldApplySkin(false);
    back->SetShouldHideBaseMesh(false);
    ExpressionStateMachine* face = expressionStateMachine.Get();
    auto* eyes = AddSlot<CharacterEquipmentEyeItem>(eyesSkinRenderer.Get(), nullptr, head, face);
    eyes->SetDefaultItemId(DEFAULT_EYES_ID);
    eyes->SetShouldHideBaseMesh(false);
    auto* lips = AddSlot<CharacterEquipmentLipsItem>(lipsSkinRenderer.Get(), nullptr, head, face);
    lips->SetDefaultItemId(DEFAULT_LIPS_ID);
    lips->SetShouldHideBaseMesh(false);
    plain(T::Scarf, neckSkinRenderer.Get(), extraContainer.Get(), -1)->SetShouldHideBaseMesh(false);
    plain(T::Eyebrows, eyesbrowsSkinRenderer.Get(), extraContainer.Get(), DEFAULT_EYEBROW_ID);
    // Has to stay last: it walks bodyItems, and a slot added later would miss its default.
    if (setDefaultOnInit) SetToDefault();
}

void HumanoidCharacterEquipment::OverrideAnimatorController() {
    if (auto* a = animator.Get()) a->InstallOverrideController("OverrideController");
}

// Returns null for a type without a slot, so callers must test the result. Skin is such a type
// here: it is kept in equipedSkin.
CharacterEquipmentItem* HumanoidCharacterEquipment::Slot(T t) const {
    for (const auto& [slotType, slot] : bodyItems)
        if (slotType == t) return slot.get();
    return nullptr;
}

std::vector<CharacterEquipmentItem*> HumanoidCharacterEquipment::Slots() const {
    std::vector<CharacterEquipmentItem*> out;
    for (const auto& entry : bodyItems) out.push_back(entry.second.get());
    return out;
}

std::optional<BaseCharacterEquipment::EquippedItems> HumanoidCharacterEquipment::GetEquippedItems() const {
    EquippedItems items;
    // A slot that wears nothing still gets an entry, with a null record.
    for (const auto& [slotType, slot] : bodyItems) items[slotType] = slot->GetDataCosmetic();
    if (equipedSkin) items[T::Skin] = equipedSkin;
    return items;
}

std::optional<BaseCharacterEquipment::LockStates> HumanoidCharacterEquipment::GetTypesLockState() const {
    LockStates locks;
    // Slots that wear nothing are left out, and the key is the type of the worn record.
    for (const auto& entry : bodyItems)
        if (const auto& worn = entry.second->GetDataCosmetic()) locks[worn->type] = entry.second->IsLocked();
    return locks;
}

std::vector<render::Renderer*> HumanoidCharacterEquipment::GetRenderers() const {
    std::vector<render::Renderer*> out;
    for (const auto& entry : bodyItems) {
        CharacterEquipmentItem& slot = *entry.second;
        // A slot can add both its base mesh and its equipped one. Since some slots share a base
        // mesh, the same renderer can appear more than once in the result.
        if (slot.IsBaseMeshAvailableAndActive()) out.push_back(slot.BaseMesh());
        if (slot.IsEquipedMeshAvailableAndActive())
            if (auto* r = slot.GetEquippedRenderer()) out.push_back(r);
    }
    return out;
}

engine::Transform* HumanoidCharacterEquipment::GetLeftHandHolder() {
    // A found holder is remembered, but the fallback to the body's own transform is not, so a
    // holder that appears later is still picked up. The result is never null.
    if (!leftHandHolder) leftHandHolder = TransformExtensions::FindRecursive(&GetTransform(), "Left_Hand_Item_Holder");
    return leftHandHolder ? leftHandHolder.Get() : &GetTransform();
}

engine::Transform* HumanoidCharacterEquipment::GetRightHandHolder() {
    if (!rightHandHolder)
        rightHandHolder = TransformExtensions::FindRecursive(&GetTransform(), "Right_Hand_Item_Holder");
    return rightHandHolder ? rightHandHolder.Get() : &GetTransform();
}

void HumanoidCharacterEquipment::AnnounceToAll(const Cosmetic& dataCosmetic) {
    for (const auto& entry : bodyItems) entry.second->OnItemEquipped(dataCosmetic);
}

// Puts one record on the body, or leaves the body as it is when the record does not fit. isExtra
// marks a companion brought by another piece, and lockItem keeps the slot from being changed by
// later equips.
void HumanoidCharacterEquipment::EquipItem(const Cosmetic& dataCosmetic, bool checkSafetyEquipmment, bool isExtra,
                                           bool lockItem) {
    if (!dataCosmetic) {
        if (checkSafetyEquipmment) CheckSafetyEquippment();
        return;
    }
    Cosmetic judged = dataCosmetic;
    // A variant is judged by its parent but worn as itself: a record with parentId 45 uses the
    // type, gender and extras of 45, while the slot also receives the variant. With an unknown
    // parent nothing changes.
    if (dataCosmetic->parentId > 0) {
        judged = ById(dataCosmetic->parentId);
        if (!judged) return;
    }
    // A record of type None is the request to take everything back to the defaults.
    if (judged->type == T::None) {
        SetToDefault();
        return;
    }
    if (judged->gender != DataCosmeticGender::Any && judged->gender != type) return;
    if (judged->type == T::Skin) {
        // The original record is passed, not the parent, so that a variant brings its own colour.
        SetSkinColor(dataCosmetic);
        return;
    }
    CharacterEquipmentItem* slot = Slot(judged->type);
    if (!slot || slot->IsLocked()) return;
    // Must be read before the slot takes the new piece. For a variant the parent is looked up,
    // because that is the record whose extras were applied.
    Cosmetic previous = slot->GetDataCosmetic();
    if (previous && previous->parentId > 0) previous = ById(previous->parentId);
    if (slot->OnEquipCosmetic(dataCosmetic, judged, GetGameObject().Layer())) {
        slot->SetIsLocked(lockItem);
        // The old piece's extras are undone before the new ones go on at the end; the other way
        // round, this could reset or unlock a companion that had just arrived.
        RemovePrevCosmetic(previous);
        // A newly equipped head has not had the current skin colour yet, so it is given again.
        if (judged->type == T::Head && equipedSkin && !equipedSkin->variation.empty())
            slot->SetSkinColor(&equipedSkin->variation.front());
        AnnounceToAll(judged);
    } else {
        // The slot refused the record, but if it already wears that very one, the requested lock
        // still has to take effect.
        if (slot->GetDataCosmetic() && slot->GetDataCosmetic()->id == dataCosmetic->id) slot->SetIsLocked(lockItem);
        if (checkSafetyEquipmment) CheckSafetyEquippment();
    }
    // Companions do not bring companions of their own, so two pieces that name each other cannot
    // call back and forth without end.
    if (!isExtra) HandleExtraCosmetics(judged);
}

void HumanoidCharacterEquipment::HandleExtraCosmetics(const Cosmetic& dataCosmetic) {
    if (!dataCosmetic) return;
    for (const DataCosmeticExtra& extra : dataCosmetic->extras) {
        // An extra with an id is a companion to wear, and passes the same checks as any other
        // piece. One without an id hides meshes instead: type Arms with hideBaseSkinMesh set hides
        // the arms' base mesh.
        if (extra.id > 0) {
            EquipItem(ById(extra.id), true, true, extra.lockItem);
        } else if (extra.type != T::None && (extra.hideBaseSkinMesh || extra.hideEquippedSkinMesh)) {
            ForceToHide(extra.type, extra.hideBaseSkinMesh, extra.hideEquippedSkinMesh, false, extra.lockItem);
        }
    }
}

// The reverse of HandleExtraCosmetics: companions are reset, hidden meshes are released, and the
// slots concerned are unlocked in both cases.
void HumanoidCharacterEquipment::RemovePrevCosmetic(const Cosmetic& prev) {
    if (!prev || prev->extras.empty()) return;
    std::vector<Cosmetic> touched;
    for (const DataCosmeticExtra& extra : prev->extras) {
        T slotType;
        if (extra.id >= 1) {
            Cosmetic companion = ById(extra.id);
            if (!companion) continue;
            slotType = companion->type;
            ForceToHide(slotType, false, false, true, false);
        } else if (extra.type != T::None && (extra.hideBaseSkinMesh || extra.hideEquippedSkinMesh)) {
            slotType = extra.type;
            ForceToHide(slotType, false, false, false, false);
        } else {
            continue;
        }
        if (auto* slot = Slot(slotType)) touched.push_back(slot->GetDataCosmetic());
    }
    // Announced after the loop, so that the slots react once all the extras are undone and not to
    // a half-restored outfit.
    for (const Cosmetic& c : touched)
        if (c) AnnounceToAll(c);
}

// With reset the slot is cleared through Reset; otherwise the two hide flags are set, and false
// for both lifts an earlier hiding. The lock is overwritten either way, so passing false also
// unlocks.
void HumanoidCharacterEquipment::ForceToHide(T t, bool hide, bool hideEquipped, bool reset, bool lockItem) {
    CharacterEquipmentItem* slot = Slot(t);
    if (!slot) return;
    if (reset)
        slot->Reset();
    else
        slot->ForceHide(hide, hideEquipped);
    slot->SetIsLocked(lockItem);
    // The change may leave a required slot without a valid piece, so it is checked at once.
    if (!slot->IsValid()) ResetItemToDefault(*slot);
}

void HumanoidCharacterEquipment::ResetItemToDefault(CharacterEquipmentItem& item) {
    // Remembered before the default replaces it, because its extras still have to be undone. That
    // can lead back here through ForceToHide, for the slot of a companion.
    Cosmetic remembered = item.GetDataCosmetic();
    if (item.ResetToDefault())
        RemovePrevCosmetic(remembered);
    else
        Logger::Error("Fail to equip default cosmetic: {0}, {1}", EnumName(item.Type()), item.DefaultItemId());
}

// Refills the slots that report themselves invalid and leaves the others as they are.
void HumanoidCharacterEquipment::CheckSafetyEquippment() {
    for (const auto& entry : bodyItems)
        if (!entry.second->IsValid()) ResetItemToDefault(*entry.second);
}

void HumanoidCharacterEquipment::SetToDefault() {
    std::vector<Cosmetic> worn;
    for (const auto& entry : bodyItems) {
        ResetItemToDefault(*entry.second);
        worn.push_back(entry.second->GetDataCosmetic());
    }
    // A second pass, so that the slots react to the complete default outfit and not to a mix of
    // old and new pieces.
    for (const Cosmetic& c : worn)
        if (c) AnnounceToAll(c);
}

// Puts on a whole set by type. A record that is null, unknown or made for the other body type is
// replaced by the default for its key: a Male torso on a Female body becomes the Female default
// torso. A type without a default is left alone.
void HumanoidCharacterEquipment::EquippedItemsByType(const EquippedItems& cosmetics) {
    for (const auto& [key, cosmetic] : cosmetics) {
        Cosmetic judged = cosmetic;
        if (cosmetic && cosmetic->parentId != -1) judged = ById(cosmetic->parentId);
        if (judged && (judged->gender == DataCosmeticGender::Any || judged->gender == type)) {
            EquipItem(cosmetic, true, false, false);
            continue;
        }
        int32_t fallback = GetDefaultCosmetic(key, type);
        if (fallback < 0) continue;
        if (Cosmetic record = ById(fallback)) EquipItem(record, true, false, false);
    }
}

void HumanoidCharacterEquipment::SetSkinColor(const Cosmetic& skin) {
    if (!skin) return;
    // Remembered because the skin has no slot, and EquipItem needs its colour again for a later
    // head.
    equipedSkin = skin;
    // A skin without variations still reaches the slots, as null.
    const DataCosmeticVariation* variation = skin->variation.empty() ? nullptr : &skin->variation.front();
    for (T t : {T::Torso, T::Arms, T::Hands, T::Pants, T::Shoes, T::Head, T::Face, T::Scarf})
        if (auto* slot = Slot(t)) slot->SetSkinColor(variation);
}

void HumanoidCharacterEquipment::ForceResetSortingOrder() {
    for (auto* r : GetGameObject().GetComponentsInChildren<render::Renderer>()) r->sortingOrder = 0;
}

// Null means a missing clip or no asset manager; callers treat both alike.
BodyAnimator::Clip HumanoidCharacterEquipment::LoadClip(const std::string& path) const {
    auto* assets = AssetManager::Instance();
    return assets ? assets->GetAsset<animation::AnimationClip>(path) : nullptr;
}

// Loads the vent animations of the map and puts each over the clip it names. The folder is the
// map's sku: sku "a" with internalName "b" loads "Animations/Vents/a/b".
void HumanoidCharacterEquipment::OnRoundStart(GameMode, const DataMap* dataMap) {
    auto* a = animator.Get();
    if (!dataMap || !Data()) return;
    for (const auto& vent : Data()->GetVentAnimationsByMapId(dataMap->id)) {
        if (!vent || vent->internalName.empty()) continue;
        auto clip = LoadClip(StringFormat("Animations/Vents/{0}/{1}", dataMap->sku, vent->internalName));
        if (!clip) {
            Logger::Error("Couldn't find vent animation {0}", vent->internalName);
            return;
        }
        if (a) a->SetOverrideClip(vent->clipToOverride, clip);
    }
}

void HumanoidCharacterEquipment::OnTriggerVentAnimation() {
    GameRunner* runner = GameRunner::Current();
    auto* go = broom.Get();
    if (!runner || runner->MapId() != kBroomMapId || !go) return;
    go->SetActive(true);
    if (auto* time = TimeManager::Instance()) {
        // Cancels the earlier timer, which would otherwise hide the broom too soon after a second
        // trigger; the full time counts from the latest one.
        time->Stop(broomRoutine_);
        // The timer runs in TimeManager and may outlast the broom, so it holds a Ref and tests it.
        engine::Ref<engine::GameObject> held(go);
        broomRoutine_ = time->Delay(
            [held] {
                if (held) held->SetActive(false);
            },
            kBroomSeconds);
    }
}

bool HumanoidCharacterEquipment::IsBroomShown() const { return broom && broom->ActiveSelf(); }

void HumanoidCharacterEquipment::OnDisable() {
    // Hides the broom at once without waiting for the timer; if that still fires, it merely hides
    // it again.
    if (broom) broom->SetActive(false);
}

// Puts the emote's clip into the animator under the given key. On false the animator is unchanged,
// and the error is logged just for a clip that cannot be loaded.
bool HumanoidCharacterEquipment::TrySetEmote(const std::string& key, const std::string& internalName) {
    auto* a = animator.Get();
    if (!a || !a->HasOverrideController() || internalName.empty()) return false;
    auto clip = LoadClip(StringFormat("Animations/Emotes/{0}", internalName));
    if (!clip) {
        Logger::Error("Can't find emote dance: {0}", internalName);
        return false;
    }
    a->SetOverrideClip(key, clip);
    return true;
}

void HumanoidCharacterEquipment::TriggerEmote(int emoteKey) {
    // The key becomes part of the trigger's name: 3 sets "Emote3".
    if (auto* a = animator.Get()) a->SetTrigger(StringFormat("Emote{0}", emoteKey));
}

void HumanoidCharacterEquipment::TriggerHideCosmetic(const std::string& cosmeticType) {
    // A text that names no cosmetic type is ignored. Both meshes are hidden, and the slot is left
    // unlocked.
    if (auto t = EnumFromName<T>(cosmeticType)) ForceToHide(*t, true, true, false, false);
}

void HumanoidCharacterEquipment::TriggerEyeExpressionAnimation(ExpressionState eye, ExpressionState onFinish,
                                                               bool setBlinkingState) {
    auto* face = expressionStateMachine.Get();
    if (!face) return;
    face->TriggerEyeBehaviour(eye, onFinish);
    // Follows the play, so that switched-on blinking starts with a fresh delay after the new
    // expression.
    face->SetBlinkingState(setBlinkingState);
}

void HumanoidCharacterEquipment::TriggerMouthExpressionAnimation(ExpressionState mouth, ExpressionState onFinish) {
    // The eyes are not forced at the start, but with a follow-up other than None they take over
    // the mouth's state once the first pass ends.
    if (auto* face = expressionStateMachine.Get()) face->TriggerMouthBehaviour(mouth, false, onFinish);
}

void HumanoidCharacterEquipment::TriggerExpressionAnimation(ExpressionState mouth, ExpressionState eye,
                                                            bool setBlinkingState) {
    if (auto* face = expressionStateMachine.Get()) face->TriggerExpression(mouth, eye, setBlinkingState);
}

// Leaves the current clip in place when the new one is missing, and lets the caller report it.
bool HumanoidCharacterEquipment::TrySetLocomotion(const std::string& slot, const std::string& path) {
    auto* a = animator.Get();
    if (!a || !a->HasOverrideController()) return false;
    auto clip = LoadClip(path);
    if (clip) a->SetOverrideClip(slot, clip);
    return clip != nullptr;
}

bool HumanoidCharacterEquipment::TrySetPlayerIdle(GameMode mode) {
    // Tested here as well, so that an absent controller returns quietly and the error below refers
    // to a missing clip.
    if (!animator || !animator->HasOverrideController()) return false;
    const bool fishing = mode == GameMode::Fishing;
    if (TrySetLocomotion("character_idle", fishing ? "Animations/Locomotion/Idle/character_idle_fishing"
                                                   : "Animations/Locomotion/Idle/character_idle"))
        return true;
    Logger::Error("Can't find idle clip for target mode: {0}", static_cast<int>(mode));
    return false;
}

bool HumanoidCharacterEquipment::TrySetPlayerRun(GameMode mode) {
    if (!animator || !animator->HasOverrideController()) return false;
    // Fishing has a run clip of its own; the other modes share the standard one.
    const bool fishing = mode == GameMode::Fishing;
    if (TrySetLocomotion("character_run", fishing ? "Animations/Locomotion/Run/character_run_fishing"
                                                  : "Animations/Locomotion/Run/character_run"))
        return true;
    Logger::Error("Can't find run clip for target mode: {0}", static_cast<int>(mode));
    return false;
}

void HumanoidCharacterEquipment::ToggleFishingRod(bool status) {
    if (auto* rod = fishingRod.Get()) rod->GetGameObject().SetActive(status);
}
