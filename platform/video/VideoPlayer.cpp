#include "platform/video/VideoPlayer.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/video/VideoDecoder.h"

namespace video {

namespace {

std::string PathOf(const std::string& url) {
    constexpr std::string_view kFileScheme = "file://";
    return url.rfind(kFileScheme, 0) == 0 ? url.substr(kFileScheme.size()) : url;
}

}  // namespace

VideoPlayer::VideoPlayer() : texture_(std::make_shared<render::Texture>()) {}
VideoPlayer::~VideoPlayer() { Unpublish(); }

void VideoPlayer::Prepare() {
    prepared_ = false;
    playing_ = false;
    preparing_ = true;
    reportedError_ = false;
    decoder_.reset();
    // Opening reads only the file's header: done at once, so a player that is not active yet is
    // ready when it is shown. A file not there yet is tried again every frame.
    TryOpen();
}

void VideoPlayer::TryOpen() {
    auto decoder = std::make_unique<VideoDecoder>();
    std::string error;
    const std::string path = PathOf(url);
    if (source != VideoSource::Url || path.empty() || !decoder->Open(path, &error)) {
        // Not there yet or not a video: tried again next frame, reported once.
        if (!reportedError_ && !error.empty() && error.find("No such file") == std::string::npos)
            engine::Log::Warning(error);
        reportedError_ = true;
        return;
    }
    decoder_ = std::move(decoder);
    preparing_ = false;
    prepared_ = true;
    SetFrame(0);
    if (playOnAwake) Play();
}

void VideoPlayer::Play() {
    if (prepared_) playing_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    SetFrame(0);
}

int VideoPlayer::Width() const { return decoder_ ? decoder_->Width() : 0; }
int VideoPlayer::Height() const { return decoder_ ? decoder_->Height() : 0; }

std::shared_ptr<const render::Texture> VideoPlayer::Texture() const { return hasFrame_ ? texture_ : nullptr; }

void VideoPlayer::SetFrame(long frame) {
    if (!decoder_ || frame != 0) return;
    decoder_->Rewind();
    clock_ = 0;
    frame_ = -1;
    nextFrameAt_ = 0;
    // The first frame is decoded at once, so a rewound player shows it before it plays.
    Advance(0);
}

bool VideoPlayer::Advance(double seconds) {
    bool any = false;
    while (nextFrameAt_ <= seconds) {
        double at = 0;
        if (!decoder_->NextFrame(*texture_, &at)) return any ? true : false;
        ++frame_;
        hasFrame_ = true;
        any = true;
        nextFrameAt_ = std::max(at, nextFrameAt_) + decoder_->FrameDuration();
    }
    return true;
}

void VideoPlayer::OnUpdate() {
    if (preparing_) TryOpen();
    if (!playing_ || !decoder_) {
        Publish();
        return;
    }
    clock_ += engine::Time::Current().DeltaTime();
    if (!Advance(clock_)) {
        if (isLooping) {
            SetFrame(0);
        } else {
            playing_ = false;
        }
    }
    Publish();
}

void VideoPlayer::OnDisable() { Unpublish(); }

void VideoPlayer::Publish() {
    render::Camera* camera = targetCamera.Get();
    if (renderMode == VideoRenderMode::APIOnly || !camera || !hasFrame_) {
        Unpublish();
        return;
    }
    if (publishedOn_ && publishedOn_ != camera) Unpublish();
    camera->SetPlaneImage(
        renderMode == VideoRenderMode::CameraNearPlane ? render::CameraPlane::Near : render::CameraPlane::Far,
        texture_);
    publishedOn_ = camera;
}

void VideoPlayer::Unpublish() {
    if (!publishedOn_) return;
    // Only while the camera still exists and still shows this player's frame.
    if (render::Camera* camera = targetCamera.Get(); camera == publishedOn_) {
        for (auto plane : {render::CameraPlane::Near, render::CameraPlane::Far})
            if (camera->PlaneImage(plane) == texture_) camera->SetPlaneImage(plane, nullptr);
    }
    publishedOn_ = nullptr;
}

std::string StreamingAssetsPath() { return std::string(CLIENT_RESOURCE_DIR) + "/StreamingAssets"; }

}  // namespace video
