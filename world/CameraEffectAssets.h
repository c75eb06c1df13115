#pragma once
// The camera effects' assets: the effect materials read from "CameraEffects/<name>" documents,
// and the blinded info panel's template.
#include <memory>
#include <string_view>

#include "platform/engine/Result.h"

namespace engine {
class Engine;
}
namespace render {
class Material;
}

namespace CameraEffectAssets {

// A material document: {"color": [r, g, b, a], "edge": width, "edgeColor": [r, g, b, a]}, each
// optional; the shader is the resource path. Refused with the path of its first fault.
engine::Result<std::shared_ptr<render::Material>> ParseMaterial(std::string_view text, std::string_view path);

// Does nothing for what is already registered.
void Register(engine::Engine& e);

}  // namespace CameraEffectAssets
