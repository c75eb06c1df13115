/*
 * Joins a lobby from the text in the code field, on a button click or on the Enter event. Both
 * ways end in OnTriggerJoinLobby, which checks the field and the party's version, cleans the text
 * with Normalise and passes the code to the live service. The Enter listener is added in Show and
 * removed in Hide or OnDestroy.
 */
#include "frontend/JoinLobbyHandler.h"

#include <algorithm>
#include <cctype>

#include "core/EventManager.h"
#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "frontend/SearchMatchmakingPopup.h"
#include "online/ApiService.h"
#include "online/LiveService.h"
#include "ui/PopupMessageService.h"

namespace {
// Searches from the start after each cut, so a match formed by joining the two sides goes too:
// removing "ab" from "aabb" leaves "ab", then nothing. An empty part would match forever, hence
// the early return.
void EraseAll(std::string& text, const std::string& part) {
    if (part.empty()) return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
}
}  // namespace

// Turns "  ab12 " into "AB12". The link prefix is cut before upper-casing, because the search is
// case-sensitive and the scheme is written in lower case.
std::string JoinLobbyHandler::Normalise(const std::string& text, const std::string& domain) {
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), space);
    auto end = std::find_if_not(text.rbegin(), text.rend(), space).base();
    // For blank text the forward search stops at the end and the backward one at the start, so
    // begin is past end and the code is empty.
    std::string code = begin < end ? std::string(begin, end) : std::string();
    EraseAll(code, "http://" + domain + "/?");
    EraseAll(code, "https://" + domain + "/?");
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

void JoinLobbyHandler::OnInit() {
    UIComponent::OnInit();
    // A field assigned beforehand is kept; the search by name only fills a gap.
    if (!lobbyCodeInput)
        if (auto* t = TransformExtensions::FindRecursive(&GetTransform(), "JoinLobbyInput"))
            lobbyCodeInput = t->GetGameObject().GetComponent<ui::InputField>();
    if (!joinLobbyButton)
        if (auto* t = TransformExtensions::FindRecursive(&GetTransform(), "JoinLobbyButton"))
            joinLobbyButton = t->GetGameObject().GetComponent<ui::Button>();
    // The click handler holds a reference and looks the component up on each click, so a click
    // after its destruction does nothing.
    engine::Ref<JoinLobbyHandler> self(this);
    if (ui::Button* b = joinLobbyButton.Get())
        b->onClick.AddListener([self] {
            if (JoinLobbyHandler* h = self.Get()) h->OnTriggerJoinLobby();
        });
}

void JoinLobbyHandler::Listen(bool on) {
    if (on == listening_) return;
    if (!on && !Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    if (on)
        bus->AddListener(this, &JoinLobbyHandler::OnInputEnter);
    else
        bus->RemoveListener(this, &JoinLobbyHandler::OnInputEnter);
    listening_ = on;
}

void JoinLobbyHandler::Show(bool skipAnimation) {
    UIComponent::Show(skipAnimation);
    // Listening only while shown keeps Enter pressed elsewhere from joining a lobby.
    Listen(true);
}

void JoinLobbyHandler::Hide(bool skipAnimation) {
    UIComponent::Hide(skipAnimation);
    Listen(false);
}

void JoinLobbyHandler::OnDestroy() {
    UIComponent::OnDestroy();
    Listen(false);
}

void JoinLobbyHandler::OnTriggerJoinLobby() {
    ui::InputField* input = lobbyCodeInput.Get();
    if (!input) return;
    if (input->GetText().empty()) {
        // An empty field gets the focus instead of sending a join request.
        input->ActivateInputField();
        return;
    }
    LiveService* live = Singleton<LiveService>::HasInstance() ? LiveService::Instance() : nullptr;
    if (live && live->GetPartyData() && live->GetPartyData()->HasVersionMismatch()) {
        if (PopupMessageService* toasts = PopupMessageService::Instance())
            toasts->ShowMessage(SearchMatchmakingPopup::kOutdatedClient);
        Hide(true);
        return;
    }
    ApiService* api = ApiService::Instance();
    const std::string code = Normalise(input->GetText(), api ? api->GetDomain() : std::string());
    if (live) live->JoinServer(code);
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Sounds/UI/UISFX_JoinCreateGame", AudioType::Effect, 0.25f);
}
