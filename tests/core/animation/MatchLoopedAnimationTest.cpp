/*
 * Runs two tweening components, one writing a float into a renderer's property block and one
 * writing a sprite's colour, through an engine stepped in fixed frames. Each test sets fields on a
 * fresh fixture, triggers an update, an enable or one of two global events, lets time pass, and
 * reads what reached the renderer. The intro-close event puts the output to zero or black and can
 * start a delay that hands over to a repeating loop. The round-end event stops tween and loop and
 * clears the output again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/EventManager.h"
#include "core/animation/AnimationCurve.h"
#include "core/animation/MaterialValueAnim.h"
#include "core/animation/SpriteColorAnim.h"
#include "core/audio/AudioManager.h"
#include "hud/MatchStartWidgetCloseEvent.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr float kDt = 0.05f;
constexpr const char* kProp = "_Dissolve";

// The pointers refer to objects created through e, so they are valid only while e lives and the
// object has not been destroyed.
struct Fixture {
    engine::Engine e;
    engine::GameObject* go = nullptr;
    render::SpriteRenderer* renderer = nullptr;
    MaterialValueAnim* anim = nullptr;

    // The property name is set before the first step, and tests change the other fields after it.
    // Without a renderer the pointer stays null, so such a test must not call Value().
    explicit Fixture(bool withRenderer = true) {
        go = e.CreateObject("Door");
        if (withRenderer) renderer = go->AddComponent<render::SpriteRenderer>();
        anim = go->AddComponent<MaterialValueAnim>();
        anim->materialPropertyName = kProp;
        e.Step(kDt);
    }
    float Value() const {
        render::MaterialPropertyBlock b;
        renderer->GetPropertyBlock(b);
        // The fallback of -1 keeps a property that was never written apart from the 0 that the
        // events write.
        return b.GetFloat(kProp, -1);
    }
    void Run(float seconds) {
        // The small tolerance absorbs rounding in the summed steps: 0.4 s must give 8 frames, not
        // a ninth because the sum fell just short of 0.4. A length that is no multiple of the step
        // is rounded up.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) e.Step(kDt);
    }
    void CloseIntro() { EventManager::Instance()->Trigger(MatchStartWidgetCloseEvent{}); }
    void EndRound() { EventManager::Instance()->Trigger(GameRoundEndedEvent{}); }
};

TEST(AnimationCurve, EvaluatesLinearlyBetweenSortedKeysAndSpansTheTween) {
    // The keys are given out of order on purpose. Sorted they are (0, 0), (1, 0.25), (2, 1), so
    // time 1.5 gives 0.25 + 0.5 * 0.75 = 0.625. Times outside 0 to 2 hold the nearest end value.
    AnimationCurve curve({{2, 1}, {0, 0}, {1, 0.25f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.125f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 0.625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9), 1);
    auto ease = curve.AsEase();
    EXPECT_FLOAT_EQ(ease(0.5f), 0.25f);  // half the tween is time 1 of 2
    EXPECT_FLOAT_EQ(AnimationCurve(std::vector<AnimationCurve::Key>{}).Evaluate(3), 0);
}

TEST(MaterialValueAnim, TweensTheBlockNotTheSharedMaterialAfterTheDelay) {
    Fixture f;
    auto shared = std::make_shared<render::Material>("Map/Door");
    // 7 lies outside the tween's range of 2 to 4, so any write to the shared material would show
    // at the end.
    shared->SetFloat(kProp, 7);
    f.renderer->SetSharedMaterial(shared);
    render::MaterialPropertyBlock other;
    other.SetFloat("_Other", 3);
    f.renderer->SetPropertyBlock(other);  // set after OnInit: read again by UpdateValue

    f.anim->SetMaterialValues(2.0f, 4.0f);
    f.anim->SetEffectLifetime(1.0f);
    f.anim->delay = 0.5f;
    // The timeline is 0.5 s of delay and then 1 s of tween. At 0.4 s the value still waits at 2,
    // at 1.0 s it is half way at 3, and at 1.6 s it has finished at 4.
    f.anim->UpdateValue();
    EXPECT_FLOAT_EQ(f.Value(), 2);  // start applied at once
    f.Run(0.4f);
    EXPECT_FLOAT_EQ(f.Value(), 2);
    f.Run(0.6f);  // 1.0 s: half way
    // One frame moves the value by 0.05 * 2 = 0.1, so the tolerance allows the tween to be one
    // frame early or late.
    EXPECT_NEAR(f.Value(), 3, 0.11);
    f.Run(0.6f);
    EXPECT_FLOAT_EQ(f.Value(), 4);
    EXPECT_FLOAT_EQ(shared->GetFloat(kProp), 7);
    render::MaterialPropertyBlock b;
    f.renderer->GetPropertyBlock(b);
    // The update must start from the block already on the renderer; building a new one would drop
    // this property.
    EXPECT_FLOAT_EQ(b.GetFloat("_Other"), 3);
}

TEST(MaterialValueAnim, RandomLifetimeIsDrawnPerAnimationWithinTheRange) {
    Fixture f;
    f.anim->useRandomLifetime = true;
    f.anim->SetEffectLifetime(1, 3);
    std::set<float> lengths;
    for (int i = 0; i < 20; ++i) {
        f.anim->UpdateValue();
        // Each UpdateValue makes a new tween, so its duration has to be read again on every pass.
        float d = f.anim->myRoutine->Duration();
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 3);
        lengths.insert(d);
    }
    // Two different lengths are enough to show that the draw is repeated and not made once for the
    // component.
    EXPECT_GT(lengths.size(), 1u);
}

TEST(MaterialValueAnim, PlaysARandomNumberedSoundBelowTheBound) {
    struct Case {
        std::string route;
        int amount;
        std::set<std::string> expected;
    };
    // The number is drawn from 1 up to but not including the amount, so 3 gives Door_1 or Door_2.
    // Amounts 1 and 0 leave no such range and still play Door_1.
    const Case cases[] = {
        {"Sounds/Map/Door_{0}", 1, {"Sounds/Map/Door_1"}},
        {"Sounds/Map/Door_{0}", 0, {"Sounds/Map/Door_1"}},
        {"Sounds/Map/Door_{0}", 3, {"Sounds/Map/Door_1", "Sounds/Map/Door_2"}},
        {"", 3, {}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.anim->soundEffectRoute = c.route;
        f.anim->soundEffectsAmount = c.amount;
        std::set<std::string> played;
        // With two possible sounds, 40 plays make it practically certain that both turn up.
        for (int i = 0; i < 40; ++i) {
            // Emptied before each play so that the loop below sees just the sources this update
            // started.
            AudioManager::Instance()->runningSources.clear();
            f.anim->UpdateValue();
            for (const auto& s : AudioManager::Instance()->runningSources) {
                played.insert(s.name);
                EXPECT_EQ(s.audioType, AudioType::Effect);
                EXPECT_FLOAT_EQ(s.volumeScale, 1);
            }
        }
        EXPECT_EQ(played, c.expected) << c.route << " " << c.amount;
    }
}

TEST(MaterialValueAnim, MalformedSoundRouteIsLoggedAndTheAnimationStillRuns) {
    Fixture f;
    // The placeholder index is 1, where the working routes use 0, so the number cannot be filled
    // in.
    f.anim->soundEffectRoute = "Sounds/Map/Door_{1}";
    f.anim->SetMaterialValues(5.0f, 6.0f);
    engine::LogCapture log;
    f.anim->UpdateValue();
    EXPECT_TRUE(log.Contains("Unusable sound route"));
    EXPECT_FLOAT_EQ(f.Value(), 5);
}

TEST(MaterialValueAnim, IntroCloseWithoutLoopingOnlyZeroesTheValue) {
    Fixture f;
    f.anim->SetMaterialValues(1.0f);
    f.CloseIntro();
    EXPECT_FLOAT_EQ(f.Value(), 0);
    EXPECT_FALSE(f.anim->loopEffectDelay.IsRunning());
    f.Run(5);
    // The handle is still empty after 5 s, which shows that no tween was ever created, not merely
    // that one has ended.
    EXPECT_FALSE(f.anim->myRoutine);
    EXPECT_FLOAT_EQ(f.Value(), 0);
}

TEST(MaterialValueAnim, LoopStartsOnePauseAfterIntroCloseAndRepeatsEveryPause) {
    Fixture f;
    f.anim->isLooping = true;
    // The duration is the pause between two starts, and the lifetime is the length of one tween.
    // Starts therefore fall at 2 s and 4 s, and each tween ends 0.5 s later.
    f.anim->SetEffectDuration(2);
    f.anim->SetEffectLifetime(0.5f);
    f.anim->SetMaterialValues(1.0f, 2.0f);
    f.CloseIntro();
    EXPECT_TRUE(f.anim->loopEffectDelay.IsRunning());
    f.Run(1.9f);
    EXPECT_FLOAT_EQ(f.Value(), 0);
    f.Run(0.35f);  // 2.25 s: first animation under way
    EXPECT_GT(f.Value(), 1);
    EXPECT_LT(f.Value(), 2);
    EXPECT_FALSE(f.anim->loopEffectDelay.IsRunning());
    EXPECT_TRUE(f.anim->loopEffect.IsRunning());
    f.Run(0.5f);  // 2.75 s: done
    EXPECT_FLOAT_EQ(f.Value(), 2);
    f.Run(1.5f);  // 4.25 s: the second one
    EXPECT_LT(f.Value(), 2);

    // The flag is cleared at 4.25 s, during the second tween. That tween still finishes at 4.5 s
    // with value 2, and the loop sees the flag at the next start, 6 s, before the check at 6.75 s.
    f.anim->isLooping = false;  // ends at the next cycle
    f.Run(2.5f);
    EXPECT_FALSE(f.anim->loopEffect.IsRunning());
    EXPECT_FLOAT_EQ(f.Value(), 2);
}

TEST(MaterialValueAnim, RoundEndKillsTheAnimationAndTheLoopAndZeroes) {
    Fixture f;
    f.anim->isLooping = true;
    f.anim->SetEffectDuration(1);
    // A lifetime longer than the pause makes sure that a tween is still running when the round
    // ends.
    f.anim->SetEffectLifetime(3);
    f.anim->SetMaterialValues(1.0f, 5.0f);
    f.CloseIntro();
    f.Run(2);
    ASSERT_GT(f.Value(), 1);
    f.EndRound();
    EXPECT_FLOAT_EQ(f.Value(), 0);
    // The killed tween stays in the handle, so the test asks whether it is active and not whether
    // it exists.
    EXPECT_FALSE(f.anim->myRoutine->IsActive());
    EXPECT_FALSE(f.anim->loopEffect.IsRunning());
    f.Run(5);
    EXPECT_FLOAT_EQ(f.Value(), 0);  // no completion, no new animation
}

TEST(MaterialValueAnim, PlayOnAwakeRunsOnEveryEnableAndDestroyUnsubscribes) {
    Fixture f;
    f.anim->playOnAwake = true;
    f.anim->SetMaterialValues(3.0f, 3.0f);
    // The flag was set after the object had first been enabled, so it takes an off and on cycle to
    // make it act.
    f.go->SetActive(false);
    // This overload leaves the tween's start value alone, which is why enabling shows 3 and not 1.
    f.anim->SetMaterialValues(1.0f);
    f.go->SetActive(true);
    EXPECT_FLOAT_EQ(f.Value(), 3);

    auto* events = EventManager::Instance();
    size_t before = events->ListenerCount<MatchStartWidgetCloseEvent>();
    engine::Destroy(f.go);
    f.e.Step(kDt);
    // Compared with the earlier count, so other listeners to this event would not matter. From
    // here on go, renderer and anim must not be used.
    EXPECT_EQ(events->ListenerCount<MatchStartWidgetCloseEvent>(), before - 1);
    EXPECT_EQ(events->ListenerCount<GameRoundEndedEvent>(), 0u);
    f.CloseIntro();  // nothing left to call
}

TEST(MaterialValueAnim, WithoutRendererNothingIsWritten) {
    Fixture f(false);
    f.anim->isLooping = true;
    f.anim->UpdateValue();
    f.anim->SetMaterialValues(1.0f);
    f.CloseIntro();
    f.Run(1);
    // With no block to read, the empty tween handle is the evidence that neither the update nor
    // the loop started anything.
    EXPECT_FALSE(f.anim->myRoutine);
}

// The counterpart of Fixture for colours; the result is read straight from the sprite, so no
// property name is needed.
struct ColorFixture {
    engine::Engine e;
    render::SpriteRenderer* sprite = nullptr;
    SpriteColorAnim* anim = nullptr;
    ColorFixture() {
        auto* go = e.CreateObject("Lamp");
        sprite = go->AddComponent<render::SpriteRenderer>();
        anim = go->AddComponent<SpriteColorAnim>();
        e.Step(kDt);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt) e.Step(kDt);
    }
};

TEST(SpriteColorAnim, TweensTheSpriteColourAndGoesBlackAtIntroCloseAndRoundEnd) {
    ColorFixture f;
    f.anim->startColor = engine::Color(1, 0, 0, 1);
    f.anim->endColor = engine::Color(0, 0, 1, 1);
    f.anim->SetEffectLifetime(1);
    f.anim->UpdateValue();
    EXPECT_FLOAT_EQ(f.sprite->color.r, 1);
    f.Run(0.5f);
    // One frame changes blue by 0.05, which the tolerance just covers.
    EXPECT_NEAR(f.sprite->color.b, 0.5f, 0.06f);
    EXPECT_TRUE(f.anim->mProperties);
    EXPECT_FALSE(f.sprite->HasPropertyBlock());  // its block is never applied

    f.anim->isLooping = true;
    f.anim->SetEffectDuration(1);
    EventManager::Instance()->Trigger(MatchStartWidgetCloseEvent{});
    EXPECT_EQ(f.sprite->color, engine::Color::Black());
    // The pause takes 1 s, so the tween is about 0.2 s in and red has fallen only to about 0.8.
    f.Run(1.2f);
    EXPECT_TRUE(f.anim->loopEffect.IsRunning());
    EXPECT_GT(f.sprite->color.r, 0.5f);
    EventManager::Instance()->Trigger(GameRoundEndedEvent{});
    EXPECT_EQ(f.sprite->color, engine::Color::Black());
    f.Run(2);
    EXPECT_EQ(f.sprite->color, engine::Color::Black());
}

// Unlike MaterialValueAnim, which starts no delay when looping is off at intro close, this
// component reads the flag once the pause is over.
TEST(SpriteColorAnim, IntroCloseAlwaysStartsTheDelayWhichChecksLoopingAfterThePause) {
    ColorFixture f;
    f.anim->SetEffectDuration(1);
    EventManager::Instance()->Trigger(MatchStartWidgetCloseEvent{});
    EXPECT_TRUE(f.anim->loopEffectDelay.IsRunning());
    f.anim->isLooping = true;  // switched on during the pause
    f.Run(1.2f);
    EXPECT_TRUE(f.anim->loopEffect.IsRunning());
}

}  // namespace
