#pragma once

#include <memory>
#include <string>

#include "platform/render/PropertyBag.h"

namespace render {

// A named shader with its property values and keywords. The renderers read "_Color" (tint),
// "_MainTex" (texture) and "_Alpha" (extra alpha) when present, and MaterialLook turns the effect
// values into the GPU shader's uniforms; every other value is kept as data for the code that owns
// the contract. A material named after a packaged material (PackagedMaterials) starts as a copy
// of its values and keywords.
class Material : public PropertyBag {
public:
    Material() = default;
    explicit Material(std::string shaderName, std::string name = {});

    const std::string& Shader() const { return shader_; }
    const std::string& Name() const { return name_; }
    // Naming a material that holds nothing yet makes it a copy of the packaged one of that name
    // (shader included); otherwise only the name changes.
    void SetName(std::string n);

    // An independent copy ("Name (Instance)"), as a renderer's own material.
    std::shared_ptr<Material> Instance() const;

private:
    friend class PackagedMaterials;
    std::string shader_ = "Default";
    std::string name_;
};

// Per-renderer values laid over the renderer's material when it draws; the material stays shared.
class MaterialPropertyBlock : public PropertyBag {};

}  // namespace render
