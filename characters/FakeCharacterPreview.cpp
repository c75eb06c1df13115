/*
 * Shows an emote or an outfit on a pooled character standing on the preview stage. Both previews
 * take the character in CreateItem, keep it for later calls, and do the rest in RenderItemPreview.
 * The emote preview dresses it as the user and repeats the dance in a routine that Hide stops. The
 * outfit preview picks the body type from the pieces and layers them over the user's own clothes.
 */
#include "characters/FakeCharacterPreview.h"

#include "characters/BaseCharacterEquipment.h"
#include "characters/BodyAnimator.h"
#include "core/assets/AssetManager.h"
#include "core/data/DataService.h"
#include "core/pools/PoolManager.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"

namespace {

// Without a user service the preview falls back to a Male body, and UserOutfit to no clothes.
DataCosmeticGender UserGender() {
    auto* users = UserService::Instance();
    return users ? users->GetBodyGender() : DataCosmeticGender::Male;
}

std::vector<int32_t> UserOutfit() {
    auto* users = UserService::Instance();
    return users ? users->GetBodyEquippment() : std::vector<int32_t>{};
}

}  // namespace

bool FakeCharacterPreview::TakeFakeCharacter() {
    // A character already held is kept, so repeated calls do not draw more from the pool.
    if (fakeCharacterBody) return true;
    auto* pools = PoolManager::Instance();
    engine::GameObject* go = pools ? pools->GetObject(kFakeCharacter, itemParent.Get()) : nullptr;
    if (!go) return false;
    fakeCharacterBody = go->GetComponent<CharacterBody>();
    if (!fakeCharacterBody) fakeCharacterBody = go->AddComponent<CharacterBody>();
    itemPreviewGO = go;
    return true;
}

render::Bounds FakeCharacterPreview::GetItemBounds() const {
    auto* character = fakeCharacterBody.Get();
    auto* body = character ? character->CurrentBody() : nullptr;
    if (!body) return {};
    render::Bounds b = body->GetBounds();
    // Drops the sideways and depth offset so that the framing stays on the character's axis: a
    // centre of (0.1, 0.9, -0.05) becomes (0, 0.9, 0), with the size unchanged.
    b.center = {0, b.center.y, 0};
    return b;
}

void EmotePreview::SetEmoteData(std::shared_ptr<const DataEmoteDance> data, const std::string& rarity) {
    emote = std::move(data);
    itemRarity = rarity;
    MarkDirty(ItemPreviewFlags::Data);
}

void EmotePreview::Show(bool skipAnimation) {
    FakeCharacterPreview::Show(skipAnimation);
    CreateItem();
    // CreateItem skips a character that is already held, so this call is what dresses it again in
    // the user's present outfit.
    SetFakeCharacterRender();
}

void EmotePreview::Hide(bool skipAnimation) {
    FakeCharacterPreview::Hide(skipAnimation);
    StopRoutine(danceLoop_);
    danceLoop_ = {};
}

void EmotePreview::CreateItem() {
    if (!emote || fakeCharacterBody) return;
    if (TakeFakeCharacter()) SetFakeCharacterRender();
}

void EmotePreview::SetFakeCharacterRender() {
    auto* character = fakeCharacterBody.Get();
    if (!character) return;
    character->Init();
    // The body type comes before the clothes, because they are put on whichever body is current.
    character->SetGendre(UserGender(), false, false);
    auto* data = DataService::Instance();
    for (int32_t id : UserOutfit())
        character->EquipCosmeticItemToCurrentBody(data ? data->GetCosmeticById(id) : nullptr);
    character->SetOutlineState(false);
}

void EmotePreview::RenderItemPreview() {
    if (!emote) return;
    FakeCharacterPreview::RenderItemPreview();
    // Ends the earlier loop first; two running at once would both trigger emotes on the same body.
    StopRoutine(danceLoop_);
    danceLoop_ = StartRoutine(PlayEmoteInLoop());
}

engine::Routine EmotePreview::PlayEmoteInLoop() {
    auto* assets = AssetManager::Instance();
    // The clip is loaded here for its length, which paces the loop; without it the routine ends
    // before the first emote.
    auto clip = assets && emote ? assets->GetAsset<animation::AnimationClip>("Animations/Emotes/" + emote->internalName)
                                : nullptr;
    if (!clip) co_return;
    co_await engine::Seconds{0.25f};
    for (;;) {
        if (!GetGameObject().ActiveInHierarchy()) co_return;
        // Looked up again on each turn, since the character may have gone during the wait.
        if (auto* character = fakeCharacterBody.Get()) character->TriggerEmote(emote->id);
        // Leaves a second between dances: a clip of 2.5 seconds is triggered every 3.5.
        co_await engine::Seconds{clip->length + 1.0f};
    }
}

void OutfitPreview::SetOutfitData(std::vector<std::shared_ptr<const DataCosmetic>> items) {
    outfit = std::move(items);
    ValidateOutfitAndGender();
    MarkDirty(ItemPreviewFlags::Data);
}

void OutfitPreview::ValidateOutfitAndGender() {
    if (outfit.empty()) return;
    // Null pieces go first, because the count below and RenderItemPreview use the entries
    // unchecked.
    std::erase(outfit, nullptr);
    int male = 0, female = 0;
    for (const auto& c : outfit) {
        if (c->gender == DataCosmeticGender::Male) ++male;
        if (c->gender == DataCosmeticGender::Female) ++female;
    }
    // Pieces for Any count for neither side: two Female, one Male and three Any give Female, while
    // one of each falls back to the user's body type.
    currentGender = female > male   ? DataCosmeticGender::Female
                    : male > female ? DataCosmeticGender::Male
                                    : UserGender();
}

void OutfitPreview::CreateItem() {
    if (outfit.empty() || fakeCharacterBody) return;
    if (TakeFakeCharacter()) SetFakeCharacterRender();
}

void OutfitPreview::SetFakeCharacterRender() {
    auto* character = fakeCharacterBody.Get();
    if (!character) return;
    character->Init();
    character->SetGendre(currentGender, false, false);
}

void OutfitPreview::RenderItemPreview() {
    if (outfit.empty()) return;
    FakeCharacterPreview::RenderItemPreview();
    auto* character = fakeCharacterBody.Get();
    if (!character) return;
    character->SetGendre(currentGender, false, false);
    // The user's clothes go on first and the outfit over them, so types the outfit lacks still
    // show something of the user's.
    ResetOutfit();
    for (const auto& c : outfit) character->EquipCosmeticItemToCurrentBody(c);
    character->SetOutlineState(false);
}

void OutfitPreview::ResetOutfit() {
    auto* character = fakeCharacterBody.Get();
    if (!character) return;
    auto* data = DataService::Instance();
    defaultOutfit.clear();
    for (int32_t id : UserOutfit()) {
        auto record = data ? data->GetCosmeticById(id) : nullptr;
        if (!record) continue;
        // A piece made for another body type is swapped for the default of the same cosmetic type.
        if (record->gender != currentGender) {
            int32_t fallback = BaseCharacterEquipment::GetDefaultCosmetic(record->type, currentGender);
            record = fallback >= 0 && data ? data->GetCosmeticById(fallback) : nullptr;
        }
        defaultOutfit.push_back(record);
    }
    for (const auto& c : defaultOutfit) character->EquipCosmeticItemToCurrentBody(c);
}

void OutfitPreview::RandomizeCharacter(DataCosmeticGender) {
    auto* data = DataService::Instance();
    if (!data) return;
    // Game data and the user's clothes are requested before the draw, since the outfit comes from
    // the first and ResetOutfit uses both.
    data->FetchGameData();
    if (auto* users = UserService::Instance()) users->FetchUserBodyEquippment();
    SetOutfitData(data->GetRandomOutfit(true));
    Show(false);
}
