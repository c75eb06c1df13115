#pragma once
// The share-code field: joins a lobby by its code (typed or pasted as a join link).
#include <string>

#include "core/input/InputEvents.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "ui/UIComponent.h"

class JoinLobbyHandler : public UIComponent {
public:
    engine::Ref<ui::InputField> lobbyCodeInput;
    engine::Ref<ui::Button> joinLobbyButton;

    // Trimmed, without the backend's join-link prefix, upper case.
    static std::string Normalise(const std::string& text, const std::string& domain);

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    void OnTriggerJoinLobby();

protected:
    void OnDestroy() override;

private:
    void OnInputEnter(const InputEnterEvent&) { OnTriggerJoinLobby(); }
    void Listen(bool on);
    bool listening_ = false;
};
