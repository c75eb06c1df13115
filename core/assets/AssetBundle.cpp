/*
 * Parses a JSON bundle into a map from lower-cased path to content and answers lookups from that
 * map. Parsing is all or nothing: one entry that is not text rejects the whole bundle.
 */
#include "core/assets/AssetBundle.h"

#include <algorithm>
#include <cctype>

#include "core/serialization/JsonFormatter.h"

namespace {

// The lambda takes unsigned char because tolower is undefined for negative values other than EOF,
// which bytes above 127 can become as plain char.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(const std::vector<uint8_t>& bytes, std::string* error) {
    try {
        auto j = JsonFormatter::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // The order matters: the member is looked up only once j is known to be an object.
        if (!j.is_object() || !j.contains("assets") || !j["assets"].is_object()) {
            if (error) *error = "not an asset bundle: no \"assets\" object";
            return nullptr;
        }
        auto bundle = std::make_shared<AssetBundle>();
        for (auto it = j["assets"].begin(); it != j["assets"].end(); ++it) {
            if (!it.value().is_string()) {
                if (error) *error = "asset bundle entry \"" + it.key() + "\" is not text";
                return nullptr;
            }
            // Paths that differ only in case share one entry, and the one visited last wins.
            bundle->assets_[Lower(it.key())] = it.value().get<std::string>();
        }
        return bundle;
    } catch (const JsonReadError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

bool AssetBundle::Exists(std::string_view path) const { return assets_.find(Lower(path)) != assets_.end(); }

engine::Result<std::vector<uint8_t>> AssetBundle::LoadBytes(std::string_view path) const {
    auto it = assets_.find(Lower(path));
    if (it == assets_.end()) {
        return engine::Result<std::vector<uint8_t>>::Fail("no asset \"" + std::string(path) + "\" in the bundle");
    }
    return engine::Result<std::vector<uint8_t>>::Ok({it->second.begin(), it->second.end()});
}

// Gives the lower-cased keys in sorted order, not the spelling used in the bundle file.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& [k, v] : assets_) names.push_back(k);
    return names;
}
