#include "hud/HUDLobbyPlayersList.h"

#include <cstdint>

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "core/localization/LocalizationService.h"
#include "match/GamePlayer.h"
#include "ui/PopupEvents.h"

void HUDLobbyPlayersList::OnTriggerKick(const GamePlayer* player) {
    if (!player || !Singleton<EventManager>::HasInstance()) return;
    auto* events = EventManager::Instance();
    if (!events) return;
    const uint8_t targetId = player->id;
    PopupConfirmationEvent e;
    e.popupType = PopupType::Confirmation;
    e.description = TranslateOrKey("kick_confirmation", player->name);
    e.onConfirm = [targetId] {
        if (!Singleton<EventManager>::HasInstance()) return;
        InputKickPlayerEvent kick;
        kick.targetId = targetId;
        if (auto* bus = EventManager::Instance()) bus->Trigger(kick);
    };
    events->Trigger(e);
}
