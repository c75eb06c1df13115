#pragma once
// Receives the animation events of a body's animator and hands them to whoever listens.
#include "platform/engine/Component.h"
#include "world/AnimationEvent.h"

class GamePlayer;

class LocalPlayerAnimationHook : public engine::Component {
 public:
  GamePlayer* player = nullptr;

  AnimationEvent onFootTouchesGround;
  AnimationEvent onCaughtFishAnimationEnd;

  // Animation events of the body's clips.
  void FootTouchesGround();
  void CaughtFishAnimationEnd();
};
