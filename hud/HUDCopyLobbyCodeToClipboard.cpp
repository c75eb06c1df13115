/*
 * Copies the lobby's join text when its button is clicked, then shows a confirmation popup.
 * OnCreate wires the click, LobbyLink picks the text from the current match, and an empty result
 * ends the click with no copy and no message.
 */
#include "hud/HUDCopyLobbyCodeToClipboard.h"

#include "core/App.h"
#include "core/CompositeFormat.h"
#include "core/CopyAndPasteService.h"
#include "core/localization/LocalizationService.h"
#include "match/GameRunner.h"
#include "online/ApiService.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupMessageService.h"

void HUDCopyLobbyCodeToClipboard::OnCreate() {
    lobbyCode = GetGameObject().GetComponent<ui::Button>();
    // The listener holds a Ref and checks it on each click, so it does nothing once the component
    // is gone.
    engine::Ref<HUDCopyLobbyCodeToClipboard> self(this);
    if (ui::Button* b = lobbyCode.Get())
        b->onClick.AddListener([self] {
            if (HUDCopyLobbyCodeToClipboard* c = self.Get()) c->ClopyToClipboard();
        });
}

std::string HUDCopyLobbyCodeToClipboard::LobbyLink() {
    GameRunner* runner = GameRunner::Current();
    if (!runner || !runner->ShareCode() || runner->ShareCode()->empty()) return {};
    const std::string& code = *runner->ShareCode();
    // Tested before the API, so the embed gets the bare code; the code is also the fallback
    // without an ApiService.
    if (Singleton<App>::HasInstance())
        if (App* app = App::Instance(); app && app->IsInDiscordEmbed()) return code;
    ApiService* api = Singleton<ApiService>::HasInstance() ? ApiService::Instance() : nullptr;
    if (!api) return code;
    return StringFormat(kLinkFormat, api->GetScheme(), api->GetDomain(), code);
}

void HUDCopyLobbyCodeToClipboard::ClopyToClipboard() {
    const std::string link = LobbyLink();
    if (link.empty()) return;
    if (CopyAndPasteService* clipboard = CopyAndPasteService::Instance()) clipboard->CopyToClipboard(link);
    if (PopupMessageService* messages = PopupMessageService::Instance())
        messages->ShowMessage(TranslateOrKey(kCopiedKey));
}
