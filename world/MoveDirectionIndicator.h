#pragma once
// Arrows around a player showing where it moves.
#include "platform/engine/Component.h"

class MoveDirectionIndicator : public engine::Component {
 public:
  bool isEnable = false;
};
