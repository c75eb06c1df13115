#pragma once
// Hide and seek: the heartbeat that sits on the monster (the runner's Turncloak player) so that it
// is heard louder the closer the monster comes.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class GamePlayer;

class LocalPlayerMonsterSpacialSound : public engine::Component {
 public:
  // Finds the runner's Turncloak player and follows its drawn transform; nothing to follow when
  // there is no runner or no Turncloak.
  void Init();
  GamePlayer* Monster() const { return monster_.Get(); }
  engine::Transform* Target() const { return target_.Get(); }

 protected:
  void OnLateUpdate() override;

 private:
  void Follow();
  engine::Ref<GamePlayer> monster_;
  engine::Ref<engine::Transform> target_;
};
