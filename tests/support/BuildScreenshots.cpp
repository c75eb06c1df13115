/*
 * Climbs from the running executable's real location, read from Linux's /proc, so the working
 * directory has no influence on the result; a failed lookup or folder creation gives an empty
 * string.
 */
#include "tests/support/BuildScreenshots.h"

#include <filesystem>
#include <system_error>

namespace testsupport {

std::string BuildScreenshotPath(const std::string& fileName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (dir = dir.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        // An error while checking counts as not found, so the climb goes on.
        if (!fs::exists(dir / "CMakeCache.txt", ec)) continue;
        const fs::path shots = dir / "screenshots";
        fs::create_directories(shots, ec);
        if (ec) return {};
        return (shots / fileName).string();
    }
    return {};
}

}  // namespace testsupport
