#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/Color.h"
#include "platform/render/Texture.h"

namespace render {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vector4&) const = default;
};

// Named shader values (float, colour, vector, texture) and keywords; the data behind
// materials, property blocks and global shader values.
class PropertyBag {
public:
    using Value = std::variant<float, engine::Color, Vector4, std::shared_ptr<const Texture>>;

    PropertyBag() = default;
    PropertyBag(const PropertyBag&) = default;
    PropertyBag(PropertyBag&&) = default;
    PropertyBag& operator=(const PropertyBag& other);
    PropertyBag& operator=(PropertyBag&& other) noexcept;

    // Setting the value a name already has is no change.
    void SetFloat(const std::string& name, float v) { Set(name, v); }
    void SetColor(const std::string& name, engine::Color c) { Set(name, c); }
    void SetVector(const std::string& name, Vector4 v) { Set(name, v); }
    void SetTexture(const std::string& name, std::shared_ptr<const Texture> t) { Set(name, std::move(t)); }

    // A missing name, or a value of another kind, reads as the fallback.
    float GetFloat(std::string_view name, float fallback = 0) const;
    engine::Color GetColor(std::string_view name, engine::Color fallback = engine::Color::White()) const;
    Vector4 GetVector(std::string_view name, Vector4 fallback = {}) const;
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const;
    // The value of the name, nullptr when missing.
    const Value* Find(std::string_view name) const {
        auto it = values_.find(name);
        return it == values_.end() ? nullptr : &it->second;
    }

    bool HasProperty(std::string_view name) const { return values_.find(name) != values_.end(); }
    void Remove(const std::string& name) {
        if (values_.erase(name)) ++version_;
    }
    bool Empty() const { return values_.empty() && keywords_.empty(); }
    void Clear() {
        if (Empty()) return;
        values_.clear();
        keywords_.clear();
        ++version_;
    }

    void EnableKeyword(const std::string& k) {
        if (keywords_.insert(k).second) ++version_;
    }
    void DisableKeyword(const std::string& k) {
        if (keywords_.erase(k)) ++version_;
    }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }
    const std::set<std::string>& Keywords() const { return keywords_; }

    const std::map<std::string, Value, std::less<>>& Values() const { return values_; }
    // Copies every value and keyword of `over` onto this bag.
    void MergeFrom(const PropertyBag& over);
    // The same values (textures by identity) and keywords.
    bool operator==(const PropertyBag& other) const { return values_ == other.values_ && keywords_ == other.keywords_; }
    // Grows with every change of the values or keywords (an assignment included), so a reader
    // can keep what it derived from them until it moves.
    uint64_t Version() const { return version_; }

private:
    void Set(const std::string& name, Value v);

    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string> keywords_;
    uint64_t version_ = 0;
};

// Two bags read as one without copying: a name set in `over` reads from it, else from `base`
// (either may be missing), as if `over` were merged onto a copy of `base`.
class LayeredProperties {
public:
    LayeredProperties(const PropertyBag* base, const PropertyBag* over) : base_(base), over_(over) {}

    float GetFloat(std::string_view name, float fallback = 0) const;
    engine::Color GetColor(std::string_view name, engine::Color fallback = engine::Color::White()) const;
    Vector4 GetVector(std::string_view name, Vector4 fallback = {}) const;
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }

private:
    const PropertyBag::Value* Find(std::string_view name) const;
    const PropertyBag* base_;
    const PropertyBag* over_;
};

}  // namespace render
