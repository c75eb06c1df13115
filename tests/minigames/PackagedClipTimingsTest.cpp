// The waits the mini-games take from a clip's length, with the packaged clips played by the
// mixer, by no sound device at all and by the recording device: the lava jar leaves over its
// suction sound, the grimoire completes half-way through its opening sound. The clip's length
// is what the mixer decodes from the file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "minigames/grimoire/GrimoireTemplates.h"
#include "minigames/grimoire/OpenGrimoireTaskWidget.h"
#include "minigames/lava/FillLavaContainerTaskWidget.h"
#include "minigames/lava/LavaTemplates.h"
#include "platform/audio/SdlMixerAudioDevice.h"
#include "platform/engine/Resources.h"
#include "tests/support/TaskBench.h"

namespace {

constexpr float kFrame = 1.0f / 60;

enum class Output { Mixer, NoDevice, Recording };

// Swaps the bench's recording device for the given output, reading the packaged resources. The
// mixer on the dummy driver decodes the clips whose lengths the waits should take.
struct PackagedAudio {
    // Declared first so that it is built before the device that reads from it and destroyed after
    // both devices.
    engine::Resources resources{CLIENT_RESOURCE_DIR};
    // Kept for every output, not just Mixer, because the tests take the expected lengths from it.
    // Null if the mixer couldn't be opened, which both tests assert against before they ask for a
    // length.
    std::shared_ptr<audio::SdlMixerAudioDevice> device;
    std::shared_ptr<audio::RecordingAudioDevice> recording;
    explicit PackagedAudio(Output output) {
        // Must come before Open, since SDL picks its driver when audio starts. The dummy driver
        // needs no sound card.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        device = audio::SdlMixerAudioDevice::Open(resources);
        // Used without a null check, so the audio manager must exist by now: both tests build the
        // bench first.
        auto* sound = AudioManager::Instance();
        switch (output) {
            case Output::Mixer:
                if (device) sound->SetDevice(device);
                break;
            case Output::NoDevice:
                sound->SetDevice(nullptr);
                break;
            case Output::Recording:
                recording = std::make_shared<audio::RecordingAudioDevice>();
                // A raw pointer into this object, so the recording device must be detached before
                // the object goes away; the destructor does that.
                recording->resources = &resources;
                sound->SetDevice(recording);
                break;
        }
    }
    // Runs before the bench is destroyed, as the bench was built earlier. The sources are stopped
    // while their device is still set, and then the device is let go before the resources it
    // reads.
    ~PackagedAudio() {
        if (auto* sound = AudioManager::Instance()) {
            sound->StopEffectSources();
            sound->SetDevice(nullptr);
        }
    }
    // Gives -1 for a clip that can't be loaded, which fails the lower bound each test sets on the
    // length.
    float Length(const char* path) const {
        auto clip = device->LoadClip(path);
        return clip ? clip->length : -1;
    }
};

class PackagedClipTimings : public ::testing::TestWithParam<Output> {};

TEST_P(PackagedClipTimings, TheLavaJarLeavesOverItsSuctionSound) {
    taskbench::TaskBench bench{LavaTemplates::Register};
    PackagedAudio packaged(GetParam());
    ASSERT_NE(packaged.device, nullptr);
    const float suction = packaged.Length(FillLavaContainerTaskWidget::kSuctionSound);
    ASSERT_GT(suction, 0.8f) << "long enough to see the jar go";
    ASSERT_LT(suction, 2.0f) << "short enough not to hold the player";

    auto* w = bench.Open<FillLavaContainerTaskWidget>("FillLavaContainerTaskWidget");
    ASSERT_NE(w, nullptr);
    bench.state->hasGlobalWaitTime = true;
    bench.state->globalWaitTime = 1;
    bench.Step();
    bench.Click(bench.CentreOf("ContainerToFill"));
    // Press and release are separate calls, so the button stays held through the 3.3 s in between.
    bench.Press(bench.CentreOf("FillButton"));
    bench.StepFor(3.3f);
    bench.Release(bench.CentreOf("FillButton"));
    bench.Click(bench.CentreOf("ScanButton"));
    using State = FillLavaContainerTaskWidget::TaskState;
    ASSERT_TRUE(bench.StepUntil([&] { return w->currentState == State::PickingContainer; }, 5));

    auto* jar = w->containerToFill.Get();
    const float start = jar->GetInitialAnchoredPosition().y;
    // The jar has left once it is a full widget height below its start: from 0 in a widget 1080
    // high it ends at -1080, and half-way through the clip it must lie between -1 and -1079.
    const float bottom = start - w->rectTransform->GetRect().height;
    // A step after the press and another after the release let the game see each in a frame of its
    // own. The clock is read only after both.
    bench.Press(bench.CentreOf("SelectButton"));
    bench.Step();
    bench.Release(bench.CentreOf("SelectButton"));
    bench.Step();
    const float tookAt = bench.e.GetTime().GameTime();
    bench.StepFor(suction / 2);
    const float halfway = jar->rectTransform->AnchoredPosition().y;
    EXPECT_LT(halfway, start - 1) << "moving after half the clip";
    EXPECT_GT(halfway, bottom + 1) << "not yet down after half the clip";
    EXPECT_EQ(bench.completed, 0);
    // The limit of 5 is well above the longest clip accepted, so a jar that leaves late is
    // reported by the comparison of times.
    ASSERT_TRUE(bench.StepUntil([&] { return bench.completed > 0; }, 5));
    const float took = bench.e.GetTime().GameTime() - tookAt;
    EXPECT_NEAR(took, suction, 3 * kFrame) << "the jar leaves over the suction clip's " << suction << " s";
    EXPECT_NEAR(jar->rectTransform->AnchoredPosition().y, bottom, 1);
    EXPECT_EQ(w->currentState, State::PlacingContainer);
}

TEST_P(PackagedClipTimings, TheGrimoireCompletesHalfWayThroughItsOpeningSound) {
    taskbench::TaskBench bench{GrimoireTemplates::Register};
    PackagedAudio packaged(GetParam());
    ASSERT_NE(packaged.device, nullptr);
    const float opening = packaged.Length(OpenGrimoireTaskWidget::kOpenBookSound);
    // These bounds put the wait itself between 0.75 and 2 s.
    ASSERT_GT(opening, 1.5f) << "the book's wait, half the clip, is long enough to see it open";
    ASSERT_LT(opening, 4.0f) << "and short enough not to hold the player";

    auto* w = bench.Open<OpenGrimoireTaskWidget>("OpenGrimoireTaskWidget");
    ASSERT_NE(w, nullptr);
    bench.Step();
    // Waits for each key to be counted before the next is dragged, so the keys go in one at a time
    // and a failure names the key that didn't.
    for (int i = 0; i < 3; ++i) {
        HUDGrimoireKey* key = w->keys[static_cast<size_t>(i)].Get();
        bench.Drag(taskbench::TaskBench::CentreOf(*key->GetRectTransform()),
                   taskbench::TaskBench::CentreOf(*w->keyHoleArea.Get()), 12);
        ASSERT_TRUE(bench.StepUntil([&] { return w->keysInserted == i + 1; }, 10)) << i;
    }
    // The wait is timed from the moment the open book is shown, not from the last key, so whatever
    // happens between the two isn't counted.
    ASSERT_TRUE(bench.StepUntil([&] { return w->bookOpen->ActiveSelf(); }, 10));
    const float openedAt = bench.e.GetTime().GameTime();
    EXPECT_EQ(bench.completed, 0);
    ASSERT_TRUE(bench.StepUntil([&] { return bench.completed > 0; }, 5));
    const float waited = bench.e.GetTime().GameTime() - openedAt;
    EXPECT_NEAR(waited, opening / 2, 3 * kFrame) << "half of the opening clip's " << opening << " s";
}

// Runs both tests once per output: the expected times are the same for all three, so a wait that
// depended on actual playback would fail without a device.
INSTANTIATE_TEST_SUITE_P(Outputs, PackagedClipTimings,
                         ::testing::Values(Output::Mixer, Output::NoDevice, Output::Recording),
                         [](const ::testing::TestParamInfo<Output>& info) {
                             // Gives each run a readable suffix such as /NoDevice. The names must
                             // be unique and not empty; the return after the switch is reached by
                             // none of the three values.
                             switch (info.param) {
                                 case Output::Mixer:
                                     return std::string("Mixer");
                                 case Output::NoDevice:
                                     return std::string("NoDevice");
                                 case Output::Recording:
                                     return std::string("Recording");
                             }
                             return std::string();
                         });

}  // namespace
