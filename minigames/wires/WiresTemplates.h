#pragma once
#include "platform/engine/Engine.h"

namespace WiresTemplates {

// "Prefabs/Tasks/ConnectWiresTaskWidget": two panels ("Panel0", "Panel1") of three left ports
// ("Left0".. with "Wire" and "WireEnd") and three right ports ("Right0".. with "ConnectionPoint"
// and "Particles"), and the power bar ("PowerSlider").
void Register(engine::Engine& e);

}  // namespace WiresTemplates
