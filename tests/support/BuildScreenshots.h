#pragma once
// Test equipment: where tests leave their pictures, the folder "screenshots" of the build
// folder (the nearest parent of the test program holding CMakeCache.txt), created on demand, so
// anyone can look at what a player would see.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/RenderSystem.h"

namespace testsupport {

// The full path for a picture of that file name; empty when no build folder is found.
std::string BuildScreenshotPath(const std::string& fileName);

inline std::filesystem::path ScreenshotDir() {
    return std::filesystem::path(BuildScreenshotPath("x.png")).parent_path();
}

// Draws the current frame into screenshots/<name>.png and returns the file's path.
inline std::string WriteScreenshot(const std::string& name) {
    const std::string path = BuildScreenshotPath(name + ".png");
    std::string error;
    EXPECT_FALSE(path.empty()) << "no build folder for " << name;
    EXPECT_TRUE(render::RenderSystem::Screenshot(path, &error)) << error;
    return path;
}

}  // namespace testsupport
