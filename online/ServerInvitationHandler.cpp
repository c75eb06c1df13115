/*
 * Listens for invitations on the event bus, keeps the latest one and asks the player about it in a
 * confirmation popup. Yes leads to TriggerServerInvitation, which joins by the stored share code;
 * no leads to CancelServerInvitation, which forgets the invitation. Both work on the
 * serverInvitation member, so it must be stored before the popup is raised.
 */
#include "online/ServerInvitationHandler.h"

#include <cctype>

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "core/localization/LocalizationService.h"
#include "online/LiveService.h"
#include "online/LiveServiceEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "ui/PopupEvents.h"

void ServerInvitationHandler::OnEnable() {
    engine::Component::OnEnable();
    // Listening ends in OnDestroy, so a component enabled a second time is still registered and
    // must not be added again.
    if (listening_) return;
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &ServerInvitationHandler::OnServerInvitationReceived);
        listening_ = true;
    }
}

void ServerInvitationHandler::OnDestroy() {
    engine::Component::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance()) {
        if (EventManager* bus = EventManager::Instance()) {
            bus->RemoveListener(this, &ServerInvitationHandler::OnServerInvitationReceived);
        }
    }
    listening_ = false;
}

// "Kim#1234" gives "Kim"; a name without '#' is returned whole.
std::string ServerInvitationHandler::DisplayName(const std::string& fullName) {
    const size_t hash = fullName.find('#');
    return hash == std::string::npos ? fullName : fullName.substr(0, hash);
}

void ServerInvitationHandler::OnServerInvitationReceived(const LiveServerInvitationReceivedEvent& e) {
    if (!e.serverInvitation) return;
    serverInvitation = e.serverInvitation;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(kInviteSound, AudioType::Effect);

    LocalizationService* loc = LocalizationService::Instance();
    const std::string name = DisplayName(serverInvitation->name);
    PopupConfirmationEvent popup;
    popup.popupType = PopupType::Confirmation;
    popup.title = loc ? loc->Translate("server_invitation_title") : "server_invitation_title";
    popup.description = loc ? loc->Translate("server_invitation_description", name) : name;
    popup.confirmButtonText = loc ? loc->Translate("yes") : "yes";
    popup.cancelButtonText = loc ? loc->Translate("no") : "no";
    // The popup may be answered after this component is destroyed; the callbacks test the Ref
    // instead of holding a bare pointer.
    engine::Ref<ServerInvitationHandler> self(this);
    popup.onConfirm = [self] {
        if (self) self.Get()->TriggerServerInvitation();
    };
    popup.onCancel = [self] {
        if (self) self.Get()->CancelServerInvitation();
    };
    if (EventManager* bus = EventManager::Instance()) bus->Trigger(popup);
}

void ServerInvitationHandler::TriggerServerInvitation() {
    if (!serverInvitation || serverInvitation->shareCode.empty()) return;
    std::string code = serverInvitation->shareCode;
    // "ab12c" is sent as "AB12C"; the cast to unsigned char is needed because toupper is undefined
    // for negative char values.
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (LiveService* live = LiveService::Instance()) live->JoinServer(code);
}

void ServerInvitationHandler::CancelServerInvitation() { serverInvitation.reset(); }
