#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Result.h"

// Where an asset's bytes come from: the client's resources or a loaded bundle.
class AssetReader {
public:
    virtual ~AssetReader() = default;
    virtual bool IsBundle() const = 0;
    virtual bool Exists(std::string_view path) const = 0;
    virtual engine::Result<std::vector<uint8_t>> LoadBytes(std::string_view path) const = 0;
};
