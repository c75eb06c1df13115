#pragma once
// Decodes the video stream of a local file into RGBA frames, one at a time, in display order.
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace video {

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the file and its first video stream; false with a reason otherwise.
    bool Open(const std::string& path, std::string* error);
    bool IsOpen() const;
    int Width() const;
    int Height() const;
    // Seconds per frame as the stream declares it (1/30 when it does not).
    double FrameDuration() const;

    // Decodes the next frame into `out` (resized to the video) and gives its time in seconds.
    // False at the end of the stream or on a broken packet that cannot be skipped.
    bool NextFrame(render::Texture& out, double* seconds);
    // Back to the first frame.
    bool Rewind();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace video
