#pragma once
// The reward chest's look per state: the scene object shown for each state.
#include "core/serialization/SerializedDictionary.h"
#include "meta/ChestKeysState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class ChestStatesDictionaty : public SerializedDictionary<ChestKeysState, engine::Ref<engine::GameObject>> {};
