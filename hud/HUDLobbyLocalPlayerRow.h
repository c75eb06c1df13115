#pragma once
// The local player's own line at the top of the lobby's player list: number, name, colour and
// the leader's crown, without the kick and friend buttons the other players' rows carry.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class HUDLobbyLocalPlayerRow : public engine::Component {
public:
    static constexpr const char* kTextKey = "lobby_player_you";

    engine::Ref<ui::Text> label;
    engine::Ref<ui::Image> colour;
    engine::Ref<engine::GameObject> crown;

protected:
    void OnUpdate() override;

private:
    std::string shown_;
};
