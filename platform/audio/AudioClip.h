#pragma once
// A loaded sound: its resource path, its length and whatever the device decoded it into.
#include <memory>
#include <string>

namespace audio {

struct AudioClip {
    std::string path;
    float length = 0;  // seconds
    std::shared_ptr<void> native;
};

}  // namespace audio
