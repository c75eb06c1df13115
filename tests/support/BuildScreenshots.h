#pragma once
// Test equipment: where tests leave their pictures, the folder "screenshots" of the build
// folder (the nearest parent of the test program holding CMakeCache.txt), created on demand.
#include <string>

namespace testsupport {

// The full path for a picture of that file name; empty when no build folder is found.
std::string BuildScreenshotPath(const std::string& fileName);

}  // namespace testsupport
