#include "platform/render/PropertyBag.h"

namespace render {

float PropertyBag::GetFloat(const std::string& name, float fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

engine::Color PropertyBag::GetColor(const std::string& name, engine::Color fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<engine::Color>(&it->second);
    return v ? *v : fallback;
}

Vector4 PropertyBag::GetVector(const std::string& name, Vector4 fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<Vector4>(&it->second);
    return v ? *v : fallback;
}

std::shared_ptr<const Texture> PropertyBag::GetTexture(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return nullptr;
    const auto* v = std::get_if<std::shared_ptr<const Texture>>(&it->second);
    return v ? *v : nullptr;
}

void PropertyBag::MergeFrom(const PropertyBag& over) {
    for (const auto& [k, v] : over.values_) values_[k] = v;
    keywords_.insert(over.keywords_.begin(), over.keywords_.end());
}

}  // namespace render
