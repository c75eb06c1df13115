/*
 * Turns relative resource names into files under a root directory and reads them. SafeRelative
 * checks a name by its text alone before the disk is touched, Resolve finds the file, LoadBytes
 * reads it and LoadText builds on LoadBytes. File system queries use the std::error_code forms, so
 * a disk error becomes a failed Result or a shorter list instead of an exception. Nothing is
 * cached: each call looks at the disk again.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr uintmax_t kMaxResourceBytes = 256u * 1024u * 1024u;

bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    // A zero character would cut the name short once it reaches a C-style system call.
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    fs::path p{std::string(path)};
    // Compares whole components, so "a..b" passes and "a/../b" does not.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

Resources::Resources(std::string root) : root_(std::move(root)) {}

Result<std::string> Resources::Resolve(std::string_view path) const {
    if (!SafeRelative(path))
        return Result<std::string>::Fail("Resource path is not a relative path: \"" + std::string(path) + "\"");
    std::error_code ec;
    fs::path full = fs::path(root_) / std::string(path);
    // An exact file name wins before the extension search starts.
    if (fs::is_regular_file(full, ec)) return Result<std::string>::Ok(full.string());
    fs::path dir = full.parent_path();
    std::string stem = full.filename().string();
    std::vector<std::string> candidates;
    if (fs::is_directory(dir, ec)) {
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const fs::path& f = it->path();
            // stem() drops only the last extension, so "a.b.json" is found as "a.b".
            if (f.stem().string() == stem && f.has_extension()) candidates.push_back(f.string());
        }
    }
    if (candidates.empty())
        return Result<std::string>::Fail("Resource not found: \"" + std::string(path) + "\" under " + root_);
    // Directory order is unspecified; sorting makes the choice repeatable, such as icon.json over
    // icon.png.
    std::sort(candidates.begin(), candidates.end());
    return Result<std::string>::Ok(candidates.front());
}

bool Resources::Exists(std::string_view path) const { return Resolve(path).IsOk(); }

Result<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) const {
    auto file = Resolve(path);
    if (!file) return Result<std::vector<uint8_t>>::Fail(file.Error());
    std::error_code ec;
    uintmax_t size = fs::file_size(file.Value(), ec);
    if (ec)
        return Result<std::vector<uint8_t>>::Fail("Resource unreadable: \"" + std::string(path) +
                                                  "\": " + ec.message());
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxResourceBytes)
        return Result<std::vector<uint8_t>>::Fail("Resource too large: \"" + std::string(path) + "\"");
    std::ifstream in(file.Value(), std::ios::binary);
    if (!in) return Result<std::vector<uint8_t>>::Fail("Resource unreadable: \"" + std::string(path) + "\"");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A short read fails the whole load; an empty file skips the read and gives empty bytes.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return Result<std::vector<uint8_t>>::Fail("Resource unreadable: \"" + std::string(path) + "\"");
    return Result<std::vector<uint8_t>>::Ok(std::move(bytes));
}

Result<std::string> Resources::LoadText(std::string_view path) const {
    auto bytes = LoadBytes(path);
    if (!bytes) return Result<std::string>::Fail(bytes.Error());
    const auto& b = bytes.Value();
    size_t skip = (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) ? 3 : 0;  // UTF-8 BOM
    return Result<std::string>::Ok(std::string(b.begin() + static_cast<long>(skip), b.end()));
}

std::vector<std::string> Resources::List(std::string_view folder) const {
    std::vector<std::string> out;
    // An empty folder name means the root itself, which SafeRelative would refuse.
    if (!folder.empty() && !SafeRelative(folder)) return out;
    std::error_code ec;
    fs::path dir = fs::path(root_) / std::string(folder);
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string rel =
            folder.empty() ? it->path().stem().string() : std::string(folder) + "/" + it->path().stem().string();
        out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    // unique drops only neighbouring repeats, so it needs the sort. a.json and a.png leave one
    // entry, "a".
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
