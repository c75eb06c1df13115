/*
 * Stores typed shader values by name and counts changes, so readers can tell when something they
 * derived is stale. Getters of both classes go through Find and Read, which share one rule for
 * missing or mistyped values. The layered view keeps plain pointers, so its bags must outlive it.
 */
#include "platform/render/PropertyBag.h"

namespace render {

namespace {

template <class T>
T Read(const PropertyBag::Value* v, T fallback) {
    if (!v) return fallback;
    // No conversion takes place: a float read as a colour gives the fallback.
    const T* got = std::get_if<T>(v);
    return got ? *got : fallback;
}

}  // namespace

float PropertyBag::GetFloat(std::string_view name, float fallback) const { return Read(Find(name), fallback); }

engine::Color PropertyBag::GetColor(std::string_view name, engine::Color fallback) const {
    return Read(Find(name), fallback);
}

Vector4 PropertyBag::GetVector(std::string_view name, Vector4 fallback) const { return Read(Find(name), fallback); }

std::shared_ptr<const Texture> PropertyBag::GetTexture(std::string_view name) const {
    return Read<std::shared_ptr<const Texture>>(Find(name), nullptr);
}

PropertyBag& PropertyBag::operator=(const PropertyBag& other) {
    if (this != &other) {
        values_ = other.values_;
        keywords_ = other.keywords_;
        // The bag's own count moves on; copying the other's could repeat a number a reader already
        // holds.
        ++version_;
    }
    return *this;
}

PropertyBag& PropertyBag::operator=(PropertyBag&& other) noexcept {
    if (this != &other) {
        values_ = std::move(other.values_);
        keywords_ = std::move(other.keywords_);
        // Moved-from containers have unspecified contents, so they are emptied explicitly.
        other.values_.clear();
        other.keywords_.clear();
        ++version_;
        ++other.version_;
    }
    return *this;
}

void PropertyBag::Set(const std::string& name, Value v) {
    auto it = values_.find(name);
    if (it == values_.end()) {
        values_.emplace(name, std::move(v));
    } else {
        // Textures compare by pointer, so changed pixels in the same texture are no change here.
        if (it->second == v) return;
        it->second = std::move(v);
    }
    ++version_;
}

void PropertyBag::MergeFrom(const PropertyBag& over) {
    if (over.Empty()) return;
    for (const auto& [k, v] : over.values_) values_.insert_or_assign(k, v);
    keywords_.insert(over.keywords_.begin(), over.keywords_.end());
    ++version_;
}

const PropertyBag::Value* LayeredProperties::Find(std::string_view name) const {
    // The name alone decides: a value of another type in `over` still hides the one in `base`, and
    // the getter returns its fallback.
    if (over_)
        if (const PropertyBag::Value* v = over_->Find(name)) return v;
    return base_ ? base_->Find(name) : nullptr;
}

float LayeredProperties::GetFloat(std::string_view name, float fallback) const { return Read(Find(name), fallback); }

engine::Color LayeredProperties::GetColor(std::string_view name, engine::Color fallback) const {
    return Read(Find(name), fallback);
}

Vector4 LayeredProperties::GetVector(std::string_view name, Vector4 fallback) const {
    return Read(Find(name), fallback);
}

std::shared_ptr<const Texture> LayeredProperties::GetTexture(std::string_view name) const {
    return Read<std::shared_ptr<const Texture>>(Find(name), nullptr);
}

}  // namespace render
