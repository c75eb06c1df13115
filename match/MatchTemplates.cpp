#include "match/MatchTemplates.h"

#include "match/GameClient.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetworkManager.h"

namespace MatchTemplates {

void Register(engine::Engine& engine) {
  if (!engine.HasTemplate(GameClient::kNetworkManagerTemplate))
    engine.RegisterTemplate(GameClient::kNetworkManagerTemplate, [](engine::GameObject& root) {
      auto* m = root.AddComponent<net::NetworkManager>();
      m->SetTemplate(GameMapNetworkObject::kIdentity, kMap);
      m->SetTemplate(GamePlayerNetworkObject::kIdentity, kPlayer);
      m->SetTemplate(GameRunnerNetworkObject::kIdentity, kRunner);
    });
  if (!engine.HasTemplate(kMap))
    engine.RegisterTemplate(kMap, [](engine::GameObject& root) { root.AddComponent<GameMap>(); });
  if (!engine.HasTemplate(kPlayer))
    engine.RegisterTemplate(kPlayer, [](engine::GameObject& root) { root.AddComponent<GamePlayer>(); });
  if (!engine.HasTemplate(kRunner))
    engine.RegisterTemplate(kRunner, [](engine::GameObject& root) { root.AddComponent<GameRunner>(); });
}

}  // namespace MatchTemplates
