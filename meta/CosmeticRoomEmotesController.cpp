#include "meta/CosmeticRoomEmotesController.h"

#include <algorithm>

#include "characters/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "online/UserService.h"

void CosmeticRoomEmotesController::Initialize() {
    UserService* users = UserService::Instance();
    FillSlots(users ? users->GetEmotesEquipped() : std::vector<int32_t>{});
}

void CosmeticRoomEmotesController::FillSlots(const std::vector<int32_t>& emotesIds) {
    slots.fill(-1);
    for (size_t i = 0; i < slots.size() && i < emotesIds.size(); ++i) slots[i] = emotesIds[i];
}

bool CosmeticRoomEmotesController::IsEmoteSelected(int32_t emoteId) const {
    return emoteId != -1 && std::find(slots.begin(), slots.end(), emoteId) != slots.end();
}

void CosmeticRoomEmotesController::OnEntrySelected(int32_t emoteId) {
    if (emoteId == -1) return;
    auto held = std::find(slots.begin(), slots.end(), emoteId);
    if (held != slots.end()) {
        *held = -1;
        Announce();
        return;
    }
    auto target = std::find(slots.begin(), slots.end(), -1);
    if (target == slots.end()) {
        target = std::find(slots.begin(), slots.end(), lastEmoteSelected);
        if (lastEmoteSelected == -1 || target == slots.end()) target = slots.end() - 1;
    }
    *target = emoteId;
    lastEmoteSelected = emoteId;
    Announce();
}

void CosmeticRoomEmotesController::Announce() const {
    if (!Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    LocalPlayerEmotesUpdatedEvent e;
    e.emotesIds.assign(slots.begin(), slots.end());
    bus->Trigger(e);
}
