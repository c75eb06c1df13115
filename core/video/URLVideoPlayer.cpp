/*
 * Joins the folder and the clip name into a path when the object starts, then runs a routine that
 * prepares the player and calls Play on it.
 */
#include "core/video/URLVideoPlayer.h"

#include <filesystem>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void URLVideoPlayer::OnStart() {
    myVideoPlayer = engine::Ref<video::VideoPlayer>(GetComponent<video::VideoPlayer>());
    videoUrl = (std::filesystem::path(streamingAssetsPath) / videoClipName).string();
    StartRoutine(playThisURLInVideo(videoUrl));
}

// By value, so the routine keeps its own copy across the frames it waits.
engine::Routine URLVideoPlayer::playThisURLInVideo(std::string url) {
    if (!myVideoPlayer) co_return;
    myVideoPlayer->source = video::VideoSource::Url;
    myVideoPlayer->url = url;
    myVideoPlayer->Prepare();
    while (!myVideoPlayer || !myVideoPlayer->IsPrepared()) {
        co_await engine::NextFrame{};
    }
    engine::Log::Info("Video should play");
    myVideoPlayer->Play();
}
