/*
 * Resolves a won shop item to its emote record by sku and supplies the name and preview from it.
 * Equipping edits a copy of the equipped emote list and sends the whole list in an event, so
 * listeners receive every slot and not just the new one.
 */
#include "meta/HUDEmoteReward.h"

#include "characters/FakeCharacterPreview.h"
#include "match/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "online/UserService.h"

bool HUDEmoteReward::LookUp(const ApiShopItem& item) {
    DataService* data = DataService::Instance();
    dataEmote = data ? data->GetEmoteDanceBySku(item.sku) : nullptr;
    return dataEmote != nullptr;
}

std::string HUDEmoteReward::DisplayName() const { return dataEmote ? TranslateOrKey(dataEmote->name) : std::string(); }

bool HUDEmoteReward::TryEquipReward() {
    if (!dataEmote) return false;
    UserService* users = UserService::Instance();
    EventManager* bus = EventManager::Instance();
    if (!users || !bus) return false;
    std::vector<int32_t> emotes = users->GetEmotesEquipped();
    if (emotes.empty()) return false;
    // The emptiness check above keeps back() valid. With slots 4, 7, 9 and a won emote 12, the
    // event carries 4, 7, 12.
    emotes.back() = dataEmote->id;
    LocalPlayerEmotesUpdatedEvent e;
    e.emotesIds = std::move(emotes);
    bus->Trigger(e);
    SetEquipButton(true, false);
    return true;
}

bool HUDEmoteReward::Holds(ItemPreviewBase& preview) const { return dynamic_cast<EmotePreview*>(&preview) != nullptr; }

void HUDEmoteReward::FillPreview(ItemPreviewBase& preview) {
    if (auto* p = dynamic_cast<EmotePreview*>(&preview)) p->SetEmoteData(dataEmote, apiShopItem->rarity);
}
