#pragma once

#include <memory>
#include <string>

#include "platform/render/PropertyBag.h"

namespace render {

// A named shader with its property values and keywords. The renderers read "_Color" (tint),
// "_MainTex" (texture) and "_Alpha" (extra alpha) when present, and MaterialLook turns the effect
// values into the GPU shader's uniforms; every other value is kept as data for the code that owns
// the contract.
class Material : public PropertyBag {
public:
    Material() = default;
    explicit Material(std::string shaderName, std::string name = {})
        : shader_(std::move(shaderName)), name_(std::move(name)) {}

    const std::string& Shader() const { return shader_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // An independent copy ("Name (Instance)"), as a renderer's own material.
    std::shared_ptr<Material> Instance() const;

private:
    std::string shader_ = "Default";
    std::string name_;
};

// Per-renderer values laid over the renderer's material when it draws; the material stays shared.
class MaterialPropertyBlock : public PropertyBag {};

}  // namespace render
