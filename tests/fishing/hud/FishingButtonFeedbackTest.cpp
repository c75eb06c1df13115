/*
 * Checks feedback in the fishing HUD: the use button's scale punch, the strength meter's looping
 * of its sound between show and hide, and the colour blending of a gradient. The first two run in
 * a game screen advanced frame by frame, with timings counted at 60 frames per second. The
 * gradient is evaluated by itself, without a scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/audio/AudioManager.h"
#include "fishing/ColorGradient.h"
#include "fishing/HUDFishingStrengthMeter.h"
#include "fishing/HUDUseFishingButton.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/GameObject.h"
#include "tests/hud/HudScreens.h"

namespace {

using hudtest::GameScreen;

// Counts the running entries with this name that still have an audio source. An entry whose source
// is gone is not playing and is left out.
int Playing(const std::string& name) {
    int n = 0;
    for (const auto& s : AudioManager::Instance()->runningSources)
        if (s.name == name && s.audioSource) ++n;
    return n;
}

TEST(FishingButtonFeedback, ABiteOrItsEndPunchesTheButtonOnce) {
    GameScreen s;
    s.Configure(GameMode::Fishing);
    GamePlayer* local = s.match->AddPlayer(1, "Angler", true);
    s.Runner().localPlayer = local;
    s.State(GameState::InGame);
    s.Frames(3);
    auto* button = s.Find<HUDUseFishingButton>();
    ASSERT_NE(button, nullptr);
    // Reads the scale afresh on each call, so the same lambda serves during and after the punch.
    auto scale = [&] { return button->GetTransform().LocalScale().x; };
    GamePlayerFishStateUpdatedEvent state;
    state.player = local;
    struct Step {
        const char* what;
        bool fishing;
        uint8_t baited;
        bool punches;
    };
    // The steps build on each other. Repeating fish 5 shows that a punch needs a change of icon,
    // not just another event.
    const Step steps[] = {
        {"casting changes no icon", true, 0, false},
        {"a bite shows the hook", true, 5, true},
        {"the same bite again", true, 5, false},
        {"the bite ends", false, 0, true},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        // The event names only the player, so the new state has to be on the player before it is
        // raised.
        local->fishing.isFishing = st.fishing;
        local->fishing.baitedFishId = st.baited;
        RaiseEvent(state);
        s.Frames(6);  // 0.1 s: growing towards 1.2 in 0.11 s
        if (st.punches)
            EXPECT_GT(scale(), 1.1f);
        else
            EXPECT_FLOAT_EQ(scale(), 1.0f);
        // That makes 18 frames or 0.3 s since the event, past the 0.21 s the punch lasts, so each
        // step starts from a scale of 1.
        s.Frames(12);
        EXPECT_NEAR(scale(), 1.0f, 1e-3f) << "back to 1 after 0.21 s";
    }
}

TEST(FishingButtonFeedback, TheStrengthMeterPlaysItsSoundWhileShown) {
    GameScreen s;
    s.Configure(GameMode::Fishing);
    s.Runner().localPlayer = s.match->AddPlayer(1, "Angler", true);
    s.Frames(2);
    auto* meter = s.Find<HUDFishingStrengthMeter>();
    ASSERT_NE(meter, nullptr);
    EXPECT_FALSE(meter->IsVisible());
    const std::string sound = "Sounds/SFX/SFX_FishingCastBar";
    EXPECT_EQ(Playing(sound), 0);
    meter->Show(false);
    // No frame passes between Show and this check, so the sound has to start within the call
    // itself.
    EXPECT_EQ(Playing(sound), 1);
    meter->Hide(false);
    s.Frames(30);
    EXPECT_EQ(Playing(sound), 0) << "faded out and stopped over 0.1 s";
}

TEST(ColorGradient, BlendsBetweenKeysAndClampsAtTheEnds) {
    ColorGradient g;
    g.keys = {{0, {1, 0, 0, 1}}, {0.5f, {1, 1, 0, 1}}, {1, {0, 1, 0, 1}}};
    struct Case {
        float t;
        engine::Color want;
    };
    // 0.25 is halfway from red to yellow, so green is 0.5. 0.75 is halfway from yellow to green,
    // so red is 0.5. -1 and 2 lie outside the keys and take the end colours.
    const Case cases[] = {{-1, {1, 0, 0, 1}},       {0, {1, 0, 0, 1}}, {0.25f, {1, 0.5f, 0, 1}}, {0.5f, {1, 1, 0, 1}},
                          {0.75f, {0.5f, 1, 0, 1}}, {1, {0, 1, 0, 1}}, {2, {0, 1, 0, 1}}};
    for (const Case& c : cases) {
        engine::Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.want.r, 1e-5f) << c.t;
        EXPECT_NEAR(got.g, c.want.g, 1e-5f) << c.t;
        EXPECT_NEAR(got.b, c.want.b, 1e-5f) << c.t;
    }
}

}  // namespace
