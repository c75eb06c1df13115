/*
 * Writes a short clip of known colours and follows it through the decoder alone, then through a
 * player that shows it on a camera plane. The fixture makes a new clip of six frames at ten a
 * second for each test, so frame numbers and times can be worked out by hand. The player test
 * steps the engine clock and checks preparing, playing, stopping at the end, looping and disabling
 * in one run, each stage building on the one before.
 */
#include "platform/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/video/VideoDecoder.h"
#include "tests/support/TempDir.h"
#include "tests/support/VideoClipWriter.h"

namespace {

// Each colour has a different strongest channel, and any two differ by far more than the tolerance
// in Near, so frames cannot be confused.
constexpr render::Pixel kRed{220, 30, 30, 255}, kGreen{30, 200, 60, 255}, kBlue{30, 60, 220, 255};

// Decoded colours come back through YUV: close, not exact.
bool Near(render::Pixel a, render::Pixel b) {
    // Red against green differs by 190 in the red channel alone, well above 24.
    const auto d = [](int x, int y) { return std::abs(x - y) <= 24; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b);
}

struct VideoFixture : ::testing::Test {
    testsupport::TempDir dir;
    // Members are initialized in declaration order, so the directory must stay declared before the
    // path built from it.
    std::string clip = dir.File("clip.avi");

    void SetUp() override {
        std::string error;
        // Ten frames a second: two red, two green, two blue.
        ASSERT_TRUE(testsupport::WriteVideoClip(clip, 64, 48, 10, {kRed, kRed, kGreen, kGreen, kBlue, kBlue}, &error))
            << error;
    }
};

TEST_F(VideoFixture, TheDecoderGivesEveryFrameInOrderAndRewinds) {
    video::VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(clip, &error)) << error;
    EXPECT_EQ(d.Width(), 64);
    EXPECT_EQ(d.Height(), 48);
    EXPECT_NEAR(d.FrameDuration(), 0.1, 1e-6);
    render::Texture frame;
    std::vector<render::Pixel> seen;
    double at = -1;
    while (d.NextFrame(frame, &at)) seen.push_back(frame.At(32, 24));
    ASSERT_EQ(seen.size(), 6u);
    // The sixth frame has index 5, and 5 times 0.1 s is 0.5 s.
    EXPECT_NEAR(at, 0.5, 1e-6) << "the last frame's time";
    const render::Pixel want[] = {kRed, kRed, kGreen, kGreen, kBlue, kBlue};
    for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(Near(seen[i], want[i])) << i;
    // Rewinding is tried after the decoder has run out of frames, so it must also clear the end
    // state.
    ASSERT_TRUE(d.Rewind());
    ASSERT_TRUE(d.NextFrame(frame, &at));
    EXPECT_TRUE(Near(frame.At(0, 0), kRed));
    EXPECT_NEAR(at, 0.0, 1e-6);
}

TEST_F(VideoFixture, FilesThatAreNotVideosAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The explicit length of 16 keeps the zero bytes in the cut header, which would otherwise end
    // the string early.
    for (const Case& c : std::vector<Case>{{"empty.avi", ""},
                                           {"text.mp4", "not a video at all"},
                                           {"cut.avi", std::string("RIFF\x10\0\0\0AVI LIST", 16)}}) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the decoder opens the file.
        std::ofstream(dir.File(c.name), std::ios::binary) << c.bytes;
        video::VideoDecoder d;
        std::string error;
        EXPECT_FALSE(d.Open(dir.File(c.name), &error)) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        render::Texture t;
        EXPECT_FALSE(d.NextFrame(t, nullptr));
    }
}

TEST_F(VideoFixture, APlayerShowsItsFramesOnTheEngineClockOnItsCameraPlane) {
    engine::Engine e;
    render::RenderSettings settings;
    settings.windowIfAvailable = false;
    render::RenderSystem::Install(e, settings);
    auto* cameraObject = e.CreateObject("Camera");
    auto* camera = cameraObject->AddComponent<render::Camera>();
    auto* p = e.CreateObject("BackVideo", &cameraObject->GetTransform())->AddComponent<video::VideoPlayer>();
    p->source = video::VideoSource::Url;
    p->url = "file://" + clip;
    p->renderMode = video::VideoRenderMode::CameraFarPlane;
    p->targetCamera = camera;
    p->Prepare();
    e.Step(1.0f / 60);
    ASSERT_TRUE(p->IsPrepared());
    EXPECT_FALSE(p->IsPlaying()) << "it waits to be played";
    ASSERT_NE(camera->PlaneImage(render::CameraPlane::Far), nullptr) << "the first frame shows once prepared";
    EXPECT_EQ(camera->PlaneImage(render::CameraPlane::Near), nullptr);
    p->Play();
    // 0.25 s at 0.1 s a frame is 2.5 frames, so index 2 is showing, the first green one.
    e.StepFrames(15, 1.0f / 60);  // 0.25 s: the third frame
    EXPECT_EQ(p->Frame(), 2);
    EXPECT_TRUE(Near(p->Texture()->At(10, 10), kGreen));
    std::string error;
    ASSERT_TRUE(render::RenderSystem::Install(e).CaptureScreenshot(e, dir.File("shot.png"), &error)) << error;
    const auto& screen = render::RenderSystem::Install(e).Screen();
    EXPECT_TRUE(Near(screen.At(screen.Width() / 2, screen.Height() / 2), kGreen)) << "the far plane fills the camera";
    // 45 steps in all make 0.75 s, beyond the clip's 0.6 s.
    e.StepFrames(30, 1.0f / 60);
    EXPECT_FALSE(p->IsPlaying()) << "it stops at the end";
    p->isLooping = true;
    // The seek must change the frame number and the texture at once, since no engine step comes
    // before the checks.
    p->SetFrame(0);
    EXPECT_EQ(p->Frame(), 0);
    EXPECT_TRUE(Near(p->Texture()->At(10, 10), kRed));
    p->Play();
    // A full second is longer than the clip, so the player must have wrapped round to be still
    // playing.
    e.StepFrames(60, 1.0f / 60);
    EXPECT_TRUE(p->IsPlaying()) << "a looping video goes round";
    cameraObject->GetTransform().Find("BackVideo")->GetGameObject().SetActive(false);
    EXPECT_EQ(camera->PlaneImage(render::CameraPlane::Far), nullptr) << "a disabled player leaves the camera";
}

}  // namespace
