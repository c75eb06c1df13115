#pragma once
// Writes small video files for tests: solid frames of given colours.
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace testsupport {

// One frame per colour at `fps`, MPEG-4 in an AVI file. False with a reason on failure.
bool WriteVideoClip(const std::string& path, int width, int height, int fps, const std::vector<render::Pixel>& frames,
                    std::string* error);

}  // namespace testsupport
