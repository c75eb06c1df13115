#pragma once
// Screenshots a test writes into the build folder's screenshots/ (beside the test programs), so
// anyone can look at what a player would see.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/RenderSystem.h"

namespace testsupport {

inline std::filesystem::path ScreenshotDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path dir = (ec ? std::filesystem::current_path() : exe.parent_path()) / "screenshots";
    std::filesystem::create_directories(dir, ec);
    return dir;
}

// Draws the current frame into screenshots/<name>.png and returns the file's path.
inline std::string WriteScreenshot(const std::string& name) {
    const std::string path = (ScreenshotDir() / (name + ".png")).string();
    std::string error;
    EXPECT_TRUE(render::RenderSystem::Screenshot(path, &error)) << error;
    return path;
}

}  // namespace testsupport
