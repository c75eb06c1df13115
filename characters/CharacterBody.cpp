/*
 * Swaps one built body for another while the outfit, emote ids and ghost flag stay here, outside
 * the body. Outfit changes go to the body first and are then read back into equippedItems, which a
 * later rebuild can put on again. Looks such as ghost and outline are written straight to the
 * body's renderers through one reused property block. Most other calls pass through to the current
 * body and do nothing when there is none.
 */
#include "characters/CharacterBody.h"

#include <algorithm>

#include "characters/BaseCharacterEquipment.h"
#include "characters/BodyAnimator.h"
#include "characters/HumanoidCharacterEquipment.h"
#include "core/CompositeFormat.h"
#include "core/GameObjectExtensions.h"
#include "core/Logger.h"
#include "characters/LocalFishRenderer.h"
#include "core/TimeManager.h"
#include "core/assets/AssetManager.h"
#include "core/assets/PrefabAsset.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

namespace {

const char* TemplateOf(DataCosmeticGender type) {
    switch (type) {
        case DataCosmeticGender::Female:
            return CharacterBody::kFemaleBody;
        case DataCosmeticGender::Monster:
            return CharacterBody::kMonsterBody;
        default:
            return CharacterBody::kMaleBody;
    }
}

std::shared_ptr<PrefabAsset> Prefab(const char* path) {
    auto* assets = AssetManager::Instance();
    return assets ? assets->GetAsset<PrefabAsset>(path) : nullptr;
}

}  // namespace

void CharacterBody::Init() {
    // A second call must not replace the block. SetGhostState and WriteExtrusion also create it on
    // demand, so they do not depend on this having run.
    if (hasInitialize) return;
    hasInitialize = true;
    materialPropertyBlock.emplace();
}

DataCosmeticGender CharacterBody::CurrentType() const {
    auto* body = currentBody.Get();
    return body ? body->GetCharacterType() : DataCosmeticGender::Any;
}

BodyAnimator* CharacterBody::GetAnimator() const {
    auto* body = currentBody.Get();
    return body ? body->GetAnimator() : nullptr;
}

CharacterBody::Outfit CharacterBody::GetCosmeticEquipped() const {
    auto* body = currentBody.Get();
    if (!body) return {};
    return body->GetEquippedItems().value_or(Outfit{});
}

int32_t CharacterBody::GetEmoteDanceIdAtIndex(int index) const {
    // An index out of range reads the nearest slot: 7 gives slot 3, -2 gives slot 0.
    return emotesEquipped[static_cast<size_t>(std::clamp(index, 0, kEmoteSlots - 1))];
}

engine::Transform* CharacterBody::GetFishingRodHolder() const {
    auto* body = currentBody.Get();
    return body ? body->GetFishingRodHolder() : nullptr;
}

void CharacterBody::SetCurrentBody(DataCosmeticGender type, bool setToDefault, bool updateEquip) {
    if (currentBody && currentBody->GetCharacterType() == type) return;
    const char* path = TemplateOf(type);
    // Looked up before the old body is touched, so a failed lookup leaves the character as it was.
    // Once the old body is destroyed below, a failure leaves no body at all.
    auto prefab = Prefab(path);
    if (!prefab) {
        Logger::Error("Player body object not found: {0}", path);
        return;
    }
    if (auto* old = currentBody.Get()) engine::Destroy(&old->GetGameObject());
    // Cleared at once, so that the early return below cannot leave a reference to the destroyed
    // body.
    currentBody.Reset();
    engine::GameObject* go = prefab->Instantiate(&GetTransform());
    auto* body = go ? go->GetComponent<BaseCharacterEquipment>() : nullptr;
    if (!body) {
        if (go) engine::Destroy(go);
        Logger::Error("Player body object not found: {0}", path);
        return;
    }
    currentBody = body;
    body->Init();
    GameObjectExtensions::SetLayer(*go, GetGameObject().Layer(), true);
    // Has to come before the outfit is put on again, because it may swap the eyes inside
    // equippedItems.
    OnBodyTypeUpdated(type);
    // The default look wins over updateEquip and is not read back, so the stored outfit survives
    // it.
    if (setToDefault) {
        body->SetToDefault();
        return;
    }
    if (updateEquip && equippedItems) SetItemsToCurrentBody(*equippedItems);
}

// Fits the stored eyes to the new body: record 9000 for Male, 9001 for the other types that get
// this far. An outfit without eyes gains none, and when the record cannot be found the old eyes
// stay. Only equippedItems changes here; the body sees it when the outfit is next put on.
void CharacterBody::OnBodyTypeUpdated(DataCosmeticGender type) {
    if (type == DataCosmeticGender::Monster || !equippedItems) return;
    auto it = equippedItems->find(DataCosmeticType::Eyes);
    if (it == equippedItems->end()) return;
    auto* data = DataService::Instance();
    auto eyes = data ? data->GetCosmeticById(type == DataCosmeticGender::Male ? 9000 : 9001) : nullptr;
    if (eyes) it->second = std::move(eyes);
}

void CharacterBody::SetGendreWithOutfit(DataCosmeticGender type, const Outfit& items) {
    // Both flags are false because the given items follow right away. When the body already has
    // this type the call returns early and only the outfit changes.
    SetCurrentBody(type, false, false);
    SetItemsToCurrentBody(items);
}

void CharacterBody::SetGendreWithOutfit(DataCosmeticGender type, const EquipmentDictionary& items) {
    Outfit outfit;
    // Each record is copied, so the outfit does not depend on how long the dictionary lives.
    for (const auto& [slot, cosmetic] : items) outfit[slot] = std::make_shared<const DataCosmetic>(cosmetic);
    SetGendreWithOutfit(type, outfit);
}

void CharacterBody::SetItemsToCurrentBody(const Outfit& items) {
    auto* body = currentBody.Get();
    if (!body) return;
    // The argument may be equippedItems itself, as SetCurrentBody passes it, so the body must be
    // done with it before the read-back below overwrites it.
    body->EquippedItemsByType(items);
    StorageEquippedItems();
}

void CharacterBody::EquipCosmeticItemToCurrentBody(std::shared_ptr<const DataCosmetic> dataCosmetic) {
    auto* body = currentBody.Get();
    if (!body) return;
    body->EquipItem(dataCosmetic, true, false, false);
    StorageEquippedItems();
}

void CharacterBody::StorageEquippedItems() {
    auto* body = currentBody.Get();
    if (!body) return;
    // A body that reports no outfit, as the monster does, leaves the stored one alone. That is how
    // a humanoid outfit outlasts a spell as the monster.
    if (auto items = body->GetEquippedItems()) equippedItems = std::move(*items);
}

void CharacterBody::ResetCurrentBodyToDefault() {
    // The defaults are not stored, so equippedItems still holds the outfit worn before.
    if (auto* body = currentBody.Get()) body->SetToDefault();
}

void CharacterBody::ForceResetSortingOrder() {
    if (auto* body = currentBody.Get()) body->ForceResetSortingOrder();
}

void CharacterBody::SetEmoteDance(const DataEmoteDance* emoteDance, int emoteIndex) {
    const size_t slot = static_cast<size_t>(std::clamp(emoteIndex, 0, kEmoteSlots - 1));
    if (!emoteDance) {
        // Only the id is cleared; the clip in the body's slot is not touched.
        emotesEquipped[slot] = -1;
        return;
    }
    auto* body = currentBody.Get();
    // The slot name is built from the clamped index, so index 9 becomes "emote3". The id is
    // recorded only on success; without a body, or when the clip is refused, the slot keeps its
    // former id.
    if (body && body->TrySetEmote(StringFormat("emote{0}", static_cast<int>(slot)), emoteDance->internalName))
        emotesEquipped[slot] = emoteDance->id;
}

// The first slot holding the id wins: with the initial ids 1, 2, 3, 4, id 3 plays slot 2. The slot
// is noted as last played even when there is no body to play it.
void CharacterBody::TriggerEmote(int32_t id) {
    auto* body = currentBody.Get();
    for (int slot = 0; slot < kEmoteSlots; ++slot) {
        if (emotesEquipped[static_cast<size_t>(slot)] != id) continue;
        if (body) body->TriggerEmote(slot);
        lastPlayedSlot_ = slot;
        return;
    }
    auto* data = DataService::Instance();
    auto dance = data ? data->GetEmoteDanceById(id) : nullptr;
    if (!dance) return;
    int slot = GetEngine().GetRandom().Range(0, kEmoteSlots);
    SetEmoteDance(dance.get(), slot);
    if (body) body->TriggerEmote(slot);
    lastPlayedSlot_ = slot;
}

void CharacterBody::SetGhostState(bool ghost) {
    if (ghost == ghostState) return;
    // Set before the body is checked, so IsGhost follows the call even when there is no body or
    // the body's look is left unchanged.
    ghostState = ghost;
    auto* body = currentBody.Get();
    if (!body || !body->AvoidGhostState()) return;
    if (!materialPropertyBlock) materialPropertyBlock.emplace();
    for (auto* r : body->GetRenderers()) {
        // Loads this renderer's own values into the shared block first. Without it, the write back
        // would drop its other properties or hand it those of the previous renderer.
        r->GetPropertyBlock(*materialPropertyBlock);
        materialPropertyBlock->SetFloat("_IsGhost", ghost ? 1.0f : 0.0f);
        r->SetPropertyBlock(*materialPropertyBlock);
    }
    if (auto* a = body->GetAnimator()) a->SetBool("isGhost", ghost);
    if (ghost)
        body->TriggerExpressionAnimation(ExpressionState::Ghost, ExpressionState::Ghost, false);
    else
        body->TriggerExpressionAnimation(ExpressionState::Neutral, ExpressionState::Neutral, true);
}

// Both outline setters end here. The width lives only on the renderers, and 0 is the value for no
// outline.
void CharacterBody::WriteExtrusion(float width) {
    auto* body = currentBody.Get();
    if (!body) return;
    if (!materialPropertyBlock) materialPropertyBlock.emplace();
    for (auto* r : body->GetRenderers()) {
        r->GetPropertyBlock(*materialPropertyBlock);
        materialPropertyBlock->SetFloat("_Extrusion", width);
        r->SetPropertyBlock(*materialPropertyBlock);
    }
}

void CharacterBody::SetOutlineState(bool state) { WriteExtrusion(state ? kOutlineWidth : 0.0f); }

void CharacterBody::SetOutlineWidth(float widthValue) { WriteExtrusion(widthValue); }

void CharacterBody::TriggerExpression(ExpressionState mouth, ExpressionState eye, bool setBlinkingState) {
    if (auto* body = currentBody.Get()) body->TriggerExpressionAnimation(mouth, eye, setBlinkingState);
}

void CharacterBody::TriggerEyeExpression(ExpressionState eye, ExpressionState onFinish, bool setBlinkingState) {
    if (auto* body = currentBody.Get()) body->TriggerEyeExpressionAnimation(eye, onFinish, setBlinkingState);
}

void CharacterBody::TriggerMouthExpression(ExpressionState mouth, ExpressionState onFinish) {
    if (auto* body = currentBody.Get()) body->TriggerMouthExpressionAnimation(mouth, onFinish);
}

void CharacterBody::SetPlayerLocomotionByMode(GameMode mode) {
    auto* body = currentBody.Get();
    if (!body) return;
    body->TrySetPlayerIdle(mode);
    body->TrySetPlayerRun(mode);
}

void CharacterBody::OnRoundStarted(GameMode mode, const DataMap* dataMap) {
    if (auto* body = currentBody.Get()) body->OnRoundStart(mode, dataMap);
}

void CharacterBody::ToggleFishingRod(bool status) {
    if (auto* body = currentBody.Get()) body->ToggleFishingRod(status);
}

void CharacterBody::TriggerFishRelease(int fishId, float) {
    auto* data = DataService::Instance();
    auto fish = data ? data->GetFishingItemById(fishId) : nullptr;
    // The cast gives null for a missing body as well as for a monster, so both skip the fish. The
    // input block, the trigger and the timer below do not depend on the fish.
    auto* humanoid = dynamic_cast<HumanoidCharacterEquipment*>(currentBody.Get());
    if (humanoid && humanoid->GetExtraContainer())
        if (auto prefab = Prefab(kReleasedFish))
            if (engine::GameObject* released = prefab->Instantiate(humanoid->GetExtraContainer())) {
                auto renderers = released->GetComponentsInChildren<LocalFishRenderer>(true);
                if (!renderers.empty()) {
                    // Init comes before the colour. The fish record may be null here when the id
                    // is unknown.
                    renderers.front()->Init();
                    renderers.front()->SetFishColor(fish.get());
                }
            }
    if (auto* input = InputService::Instance()) input->SetIsPerformingBlockingAction(true);
    if (auto* a = GetAnimator()) a->SetTrigger("ReleaseFish");
    // The callback runs later, when this component may be gone, so it captures nothing and looks
    // the input service up again.
    if (auto* time = TimeManager::Instance())
        time->Delay(
            [] {
                if (Singleton<InputService>::HasInstance())
                    if (auto* input = InputService::Instance()) input->SetIsPerformingBlockingAction(false);
            },
            kFishReleaseSeconds);
}
