#pragma once
// The engine's video player: opens a local file by URL, reports when it is prepared, plays its
// frames on the engine clock into a texture, and shows them on a camera's near or far plane.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace video {

class VideoDecoder;

enum class VideoSource { VideoClip, Url };
enum class VideoRenderMode { APIOnly, CameraNearPlane, CameraFarPlane };

class VideoPlayer : public engine::Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    VideoSource source = VideoSource::VideoClip;
    std::string url;
    bool isLooping = false;
    bool playOnAwake = false;
    VideoRenderMode renderMode = VideoRenderMode::APIOnly;
    engine::Ref<render::Camera> targetCamera;

    // Prepares the current URL: at once when the file can be opened, else tried every frame.
    void Prepare();
    bool IsPrepared() const { return prepared_; }
    void Play();
    bool IsPlaying() const { return playing_; }
    void Stop();
    // Frame shown (0 = the first); setting 0 rewinds.
    long Frame() const { return frame_; }
    void SetFrame(long frame);
    // The frame shown last, or nullptr before the first.
    std::shared_ptr<const render::Texture> Texture() const;
    int Width() const;
    int Height() const;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void TryOpen();
    bool Advance(double seconds);
    void Publish();
    void Unpublish();

    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<render::Texture> texture_;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool reportedError_ = false;
    bool hasFrame_ = false;
    long frame_ = -1;
    double clock_ = 0;
    double nextFrameAt_ = 0;
    render::Camera* publishedOn_ = nullptr;
};

// The folder of files installed beside the application (resources/StreamingAssets).
std::string StreamingAssetsPath();

}  // namespace video
