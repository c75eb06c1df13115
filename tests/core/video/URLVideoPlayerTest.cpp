/*
 * Runs the URL video player on clip files written to a temporary directory. Both video components
 * sit on one object, and stepping the engine is what resolves the address, prepares the clip and
 * starts it. The captured log shows how often the start was announced.
 */
#include "core/video/URLVideoPlayer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/support/TempDir.h"
#include "tests/support/VideoClipWriter.h"

namespace {

struct URLVideoPlayerTest : ::testing::Test {
    engine::Engine engine;
    testsupport::TempDir dir;
    engine::LogCapture log;

    // Returns the component under test and passes the video component out through the pointer. The
    // path and clip name are set after the component is added but before the first step, by the
    // end of which the address must be built. The clip need not exist yet.
    URLVideoPlayer* MakePlayer(const std::string& clip, video::VideoPlayer** out) {
        auto* go = engine.CreateObject("Screen");
        *out = go->AddComponent<video::VideoPlayer>();
        auto* player = go->AddComponent<URLVideoPlayer>();
        player->streamingAssetsPath = dir.Path().string();
        player->videoClipName = clip;
        return player;
    }

    size_t PlayLines() const {
        size_t n = 0;
        // The comparison adds 1 for a line with exactly this text and 0 otherwise.
        for (const auto& l : log.Lines()) n += l.text == "Video should play";
        return n;
    }
};

TEST_F(URLVideoPlayerTest, PlaysOnceTheFileIsPreparedAndLogsOnce) {
    std::string error;
    ASSERT_TRUE(testsupport::WriteVideoClip(dir.File("intro.mp4"), 32, 32, 10, {{200, 0, 0, 255}}, &error)) << error;
    video::VideoPlayer* video = nullptr;
    auto* player = MakePlayer("intro.mp4", &video);
    engine.Step(1.0f / 60);
    EXPECT_EQ(player->videoUrl, dir.File("intro.mp4"));
    EXPECT_EQ(video->source, video::VideoSource::Url);
    EXPECT_EQ(video->url, player->videoUrl);
    // Preparation may take up to five more frames, and nothing may be logged before playback
    // starts.
    for (int frame = 0; frame < 5 && !video->IsPlaying(); ++frame) {
        EXPECT_EQ(PlayLines(), 0u);
        engine.Step(1.0f / 60);
    }
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_EQ(PlayLines(), 1u);
    // Further frames of playback must not announce it again.
    engine.StepFrames(10);
    EXPECT_EQ(PlayLines(), 1u);
}

TEST_F(URLVideoPlayerTest, AMissingFileWaitsQuietly) {
    video::VideoPlayer* video = nullptr;
    MakePlayer("missing.mp4", &video);
    engine.StepFrames(30);
    EXPECT_FALSE(video->IsPrepared());
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(PlayLines(), 0u);
    std::string error;  // installed later: picked up
    ASSERT_TRUE(testsupport::WriteVideoClip(dir.File("missing.mp4"), 32, 32, 10, {{0, 200, 0, 255}}, &error)) << error;
    // Three frames must be enough to notice the new file, prepare it and start, so the earlier
    // failure cannot be final.
    engine.StepFrames(3);
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_EQ(PlayLines(), 1u);
}

}  // namespace
