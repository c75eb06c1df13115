/*
 * Starts matchmaking in the given mode, or shows a toast when another player leads the party.
 */
#include "hud/PartyModeStarter.h"

#include "core/localization/LocalizationService.h"
#include "online/LiveService.h"
#include "ui/PopupMessageService.h"

void PartyModeStarter::ShowNotLeader() {
    if (PopupMessageService* toasts = PopupMessageService::Instance())
        toasts->ShowMessage(TranslateOrKey(NOT_PARTY_LEADER));
}

void PartyModeStarter::StartMode(const std::string& mode) {
    LiveService* live = LiveService::Instance();
    if (!live) return;
    if (!live->GetPartyData()) live->CreateParty();
    // Party data is read again after CreateParty; while it is still null the start goes ahead
    // without a leader check.
    if (!live->GetPartyData() || live->IsPartyPlayerLeader()) {
        live->SetPartyMode(mode);
        live->StartMatchmaking();
        return;
    }
    ShowNotLeader();
}
