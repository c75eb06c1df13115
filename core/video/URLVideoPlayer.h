#pragma once
// Plays a video shipped in the streaming-assets folder through the object's video player.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/video/VideoPlayer.h"

class URLVideoPlayer : public engine::Component {
public:
    engine::Ref<video::VideoPlayer> myVideoPlayer;
    std::string videoClipName;
    std::string videoUrl;
    // The folder videoClipName is relative to.
    std::string streamingAssetsPath = video::StreamingAssetsPath();

protected:
    void OnStart() override;

private:
    engine::Routine playThisURLInVideo(std::string url);
};
