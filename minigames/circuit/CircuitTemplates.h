#pragma once
#include "platform/engine/Engine.h"

namespace CircuitTemplates {

// "Prefabs/Tasks/ReconnectCircuitTaskWidget" (the board "Circuit" with its "PinArea" and
// "ArrowHint", the strip "Connections", the spark "ConnectVFX") and its pooled pieces
// "Prefabs/Tasks/ReconnectCircuit/Pin{1..3}", ".../Conector{1..3}" and ".../Center".
void Register(engine::Engine& e);

}  // namespace CircuitTemplates
