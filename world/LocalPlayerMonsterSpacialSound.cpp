#include "world/LocalPlayerMonsterSpacialSound.h"

#include "match/GamePlayer.h"
#include "match/GameRunner.h"

void LocalPlayerMonsterSpacialSound::Init() {
  monster_.Reset();
  target_.Reset();
  const GameRunner* runner = GameRunner::Current();
  if (!runner) return;
  for (const auto& [id, ref] : runner->Players()) {
    GamePlayer* player = ref.Get();
    if (!player || !player->IsTurncloak()) continue;
    monster_ = player;
    engine::Transform* main = player->MainTransform();
    target_ = main ? main : &player->GetTransform();
    break;
  }
  Follow();
}

void LocalPlayerMonsterSpacialSound::OnLateUpdate() { Follow(); }

void LocalPlayerMonsterSpacialSound::Follow() {
  if (engine::Transform* target = target_.Get()) GetTransform().SetPosition(target->Position());
}
