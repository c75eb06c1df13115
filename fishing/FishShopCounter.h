#pragma once
// A counter of the fishing map's shop: walking up to it and using it opens its tab.
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"

namespace FishShopCounter {
// Makes `go` a usable counter of that footprint; `sells` picks the sell tab over the buy tab.
void Build(engine::GameObject& go, engine::Vector2 size, bool sells);
}  // namespace FishShopCounter
