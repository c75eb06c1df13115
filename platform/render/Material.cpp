/*
 * Fills materials from the packaged ones by name and makes independent copies.
 */
#include "platform/render/Material.h"

#include "platform/render/PackagedMaterials.h"

namespace render {

Material::Material(std::string shaderName, std::string name) : shader_(std::move(shaderName)), name_(std::move(name)) {
    // Only the property part is assigned, so the shader given by the caller stays, unlike in
    // SetName.
    if (auto packaged = PackagedMaterials::Find(name_)) PropertyBag::operator=(*packaged);
}

void Material::SetName(std::string n) {
    if (shader_ == "Default" && Empty())
        if (auto packaged = PackagedMaterials::Find(n)) {
            PropertyBag::operator=(*packaged);
            shader_ = packaged->shader_;
        }
    // Moved last, since the lookup above still needs `n`.
    name_ = std::move(n);
}

std::shared_ptr<Material> Material::Instance() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

}  // namespace render
