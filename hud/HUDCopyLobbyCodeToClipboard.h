#pragma once
// The lobby's share-code button: copies a join link to the lobby (the bare code inside the
// Discord embed).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

class HUDCopyLobbyCodeToClipboard : public engine::Component {
public:
    static constexpr const char* kLinkFormat = "{0}://{1}/?{2}";
    static constexpr const char* kCopiedKey = "copied_to_clipboar";

    engine::Ref<ui::Button> lobbyCode;

    // What the click copies; empty without a match or a share code.
    static std::string LobbyLink();
    void ClopyToClipboard();

protected:
    void OnCreate() override;
};
