#pragma once
// Loads the lobby decoration of the chosen map ("Prefabs/Maps/map-lobby/<sku>") whenever the
// match names its map; fishing and hangout keep what they have.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
struct GameMapUpdatedEvent;

class GameLobbyManager : public engine::Component {
public:
    static constexpr const char* kLobbyFolder = "Prefabs/Maps/map-lobby/";

    engine::Ref<engine::GameObject> currentLobby;

    void LoadLobby(const std::string& mapSku);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnMapUpdated(const GameMapUpdatedEvent& e);
    bool listening_ = false;
};
