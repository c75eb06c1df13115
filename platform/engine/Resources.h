#pragma once
// Files under the resource root, addressed by a relative path without extension
// ("Data/KnownPrefabs" finds Data/KnownPrefabs.json). A path with its extension works too.
// A missing or unsafe path is a failed Result with a clear message, never a crash.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Result.h"

namespace engine {

class Resources {
public:
    explicit Resources(std::string root);
    const std::string& Root() const { return root_; }
    void SetRoot(std::string root) { root_ = std::move(root); }

    bool Exists(std::string_view path) const;
    // The file the path resolves to. Rejects absolute paths and "..". Several files with the same
    // stem: the first by file name order.
    Result<std::string> Resolve(std::string_view path) const;
    Result<std::string> LoadText(std::string_view path) const;
    Result<std::vector<uint8_t>> LoadBytes(std::string_view path) const;
    // Resource paths (without extension) of the files directly in a folder, sorted.
    std::vector<std::string> List(std::string_view folder) const;

private:
    std::string root_;
};

}  // namespace engine
