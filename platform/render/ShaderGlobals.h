#pragma once

#include "platform/render/PropertyBag.h"

namespace engine {
class Engine;
}

namespace render {

// Shader globals set while an engine has no render system yet (engine::Engine::Slot): the
// render system takes them up when it is installed.
struct PendingShaderGlobals {
    PropertyBag values;
};

// The values every material's shader may read: the engine's render system's globals, or the
// pending ones while it has none (so setting them never brings a renderer up).
PropertyBag& ShaderGlobalsOf(engine::Engine& engine);

}  // namespace render
