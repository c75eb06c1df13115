#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/AssetReader.h"

// A set of assets loaded as one file. The file is a JSON object whose "assets" member maps
// each asset path (compared in lower case) to its content as text.
class AssetBundle : public AssetReader {
public:
    // nullptr with *error set when the bytes are not a bundle.
    static std::shared_ptr<AssetBundle> FromBytes(const std::vector<uint8_t>& bytes, std::string* error);

    bool IsBundle() const override { return true; }
    bool Exists(std::string_view path) const override;
    engine::Result<std::vector<uint8_t>> LoadBytes(std::string_view path) const override;
    std::vector<std::string> GetAllAssetNames() const;

private:
    std::map<std::string, std::string, std::less<>> assets_;
};
