/*
 * Draws spells on the gesture widget with simulated strokes and checks recognition, messages,
 * haptics, sounds and the fill that grows while the pointer is down. Outline builds evenly spaced
 * points for a named spell, and the fixture replays them around the centre of the drawing area,
 * letting one sampling interval pass after each move. A release classifies what was drawn, and two
 * recognised spells in one opening hold the repair until the widget closes. Other tests call the
 * recogniser directly, read rendered pixels or remove the gesture set to reach cases that strokes
 * alone do not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "core/Logger.h"
#include "core/localization/LocalizationService.h"
#include "minigames/gestures/DrawGesturesTaskWidget.h"
#include "minigames/gestures/GesturesTemplates.h"
#include "platform/ui/RectTransform.h"
#include "tasks/TaskSound.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

constexpr float kPi = 3.14159265f;

// Outlines of the packaged spells, around the drawing area's centre, in screen pixels.
std::vector<Vector2> Outline(const std::string& name) {
    // The name must be one of the four below, since the code after them needs at least one corner.
    // Closed shapes repeat their first corner at the end.
    std::vector<Vector2> corners;
    if (name == "fire") corners = {{-125, -110}, {0, 125}, {125, -110}, {-125, -110}};
    if (name == "storm") corners = {{25, 125}, {-75, 0}, {50, 0}, {-50, -125}};
    if (name == "star")
        for (int i = 0; i <= 5; ++i)
            corners.push_back({125 * std::sin(4 * kPi * i / 5), 125 * std::cos(4 * kPi * i / 5)});
    if (name == "moon")
        for (int i = 0; i <= 32; ++i)
            corners.push_back({125 * std::cos(2 * kPi * i / 32), 125 * std::sin(2 * kPi * i / 32)});
    // Evenly spaced along the polyline.
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += (corners[i] - corners[i - 1]).Magnitude();
    std::vector<Vector2> out{corners.front()};
    // About 37 points whatever the shape's length, so every spell takes a similar number of
    // samples to draw.
    const float step = length / 36;
    // Distance covered since the last point when a segment ends, so the spacing runs on around
    // corners.
    float carried = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        const Vector2 a = corners[i - 1], b = corners[i];
        const float d = (b - a).Magnitude();
        // With a step of 10 and a first segment of 25, points fall at 10 and 20 and 5 is carried
        // over, so the next segment places its first point at 5.
        float t = step - carried;
        for (; t <= d; t += step) out.push_back(a + (b - a) * (t / d));
        // The loop leaves t one step past the last point placed, hence the step taken off again.
        carried = d - (t - step);
    }
    // The exact end is added separately, because the spacing may stop just short of it through
    // rounding.
    out.push_back(corners.back());
    return out;
}

struct DrawFixture : ::testing::Test {
    taskbench::TaskBench bench{GesturesTemplates::Register};
    DrawGesturesTaskWidget* w = nullptr;
    Vector2 centre;
    void SetUp() override {
        bench.e.GetRandom().Seed(5);
        // Opened as a repair, so the bench counts held and released besides completed and closed.
        w = bench.OpenRepair<DrawGesturesTaskWidget>("DrawGesturesTaskWidget");
        ASSERT_NE(w, nullptr);
        bench.Step();
        centre = bench.CentreOf("DrawArea");
    }
    // Read afresh on each call, and the answer changes as soon as a spell is recognised. Tests
    // that need the old name copy it first.
    std::string Asked() const { return w->gesturesToDraw.at(static_cast<size_t>(w->requieredGesture)).name; }
    // Presses on the first point, moves through the others one sample apart, and returns
    // without releasing.
    void Stroke(const std::vector<Vector2>& path) {
        bench.Press(centre + path.front());
        for (size_t i = 1; i < path.size(); ++i) {
            bench.MoveTo(centre + path[i]);
            // Points are sampled over time, so moves without a pause would not each be recorded.
            bench.StepFor(w->sampleRate);
        }
    }
    void DrawShape(const std::string& name) {
        const auto path = Outline(name);
        Stroke(path);
        bench.Release(centre + path.back());
    }
    // Returns the first spell with a different name, or an empty string if there is none.
    std::string Other(const std::string& name) const {
        for (const auto& g : w->gesturesToDraw)
            if (g.name != name) return g.name;
        return {};
    }
    // Reads the value handed to the fill's material, where 0.5 is the most that drawing can reach.
    float Fill() { return w->progressFill->GetMaterialInstance().GetFloat("_CompletionValue"); }
    int Haptics(haptics::HapticType t) const {
        return static_cast<int>(std::count(bench.haptics->played.begin(), bench.haptics->played.end(), t));
    }
    int Lines() const {
        int n = 0;
        // Only lines visible in the hierarchy count, so cleared lines that are kept for reuse are
        // left out.
        for (auto& l : w->gestureLinesRenderer)
            if (l.Get() && l->GetGameObject().ActiveInHierarchy()) ++n;
        return n;
    }
};

TEST_F(DrawFixture, TheTemplateFindsItsPiecesAndLoadsThePackagedSpells) {
    EXPECT_TRUE(w->initialized);
    for (const char* name : {"DrawArea", "SpellProgressFill", "SpellProgressBar", "WandImage", "ShapePlaceHolder",
                             "InstructionsBookPage", "MagicalWand", "RecognizerMessage"})
        EXPECT_NE(bench.Find(name), nullptr) << name;
    EXPECT_NE(w->wandVFX.Get(), nullptr);
    ASSERT_TRUE(w->gestureSet.has_value());
    // Sets are compared because several stored gestures may share one name, while a shape is asked
    // for by name.
    std::set<std::string> classes;
    for (const auto& g : *w->gestureSet) {
        classes.insert(g.name);
        EXPECT_EQ(g.points.size(), 64u) << "resampled to 64 points";
    }
    std::set<std::string> asked;
    for (const auto& g : w->gesturesToDraw) asked.insert(g.name);
    EXPECT_EQ(asked, classes);
    EXPECT_GE(asked.size(), 2u);
    EXPECT_EQ(w->numOfGestures, 2);
    EXPECT_EQ(w->progressFill->sprite, w->gesturesToDraw[static_cast<size_t>(w->requieredGesture)].shape);
    EXPECT_EQ(w->shapePlaceHolderImage->sprite, w->progressFill->sprite);
    EXPECT_FLOAT_EQ(w->recognizerMessage->GetAlpha(), 0);
    EXPECT_FALSE(bench.Screenshot("DrawGesturesTaskWidget").empty());
}

TEST_F(DrawFixture, EveryPackagedSpellIsRecognisedAsItselfOnly) {
    ASSERT_TRUE(w->gestureSet.has_value());
    for (const auto& shape : w->gesturesToDraw) {
        std::vector<gesture::Point> drawn;
        // All points carry stroke number 0, as for a spell drawn without lifting the pointer.
        for (const Vector2& p : Outline(shape.name)) drawn.push_back({p.x, p.y, 0});
        const gesture::Gesture candidate(drawn, "");
        const auto result = gesture::QPointCloudRecognizer::Classify(candidate, *w->gestureSet);
        EXPECT_EQ(result.name, shape.name);
        // Lower scores are closer matches. The right spell must stay under half the threshold and
        // each other spell above twice it, which leaves a gap of at least a factor of four.
        EXPECT_LT(result.score, w->recognizeThreshold / 2) << shape.name << ": well inside the threshold";
        for (const auto& other : w->gesturesToDraw) {
            if (other.name == shape.name) continue;
            // Classifying against one other spell at a time gives that spell's own best score,
            // which the full set would hide behind the right match.
            std::vector<gesture::Gesture> others;
            for (const auto& t : *w->gestureSet)
                if (t.name == other.name) others.push_back(t);
            EXPECT_GT(gesture::QPointCloudRecognizer::Classify(candidate, others).score, w->recognizeThreshold * 2)
                << shape.name << " against " << other.name;
        }
    }
}

TEST_F(DrawFixture, TwoRecognisedSpellsHoldTheRepairAndLockDrawing) {
    // Kept as a copy, because recognition replaces the asked shape and the message below still
    // names the old one.
    const std::string first = Asked();
    Stroke(Outline(first));
    // Checked before the release, while the pointer is still down and the whole stroke has had
    // time to fill the shape.
    EXPECT_GT(Fill(), 0.49f);
    EXPECT_EQ(Lines(), 1);
    bench.Screenshot("DrawGesturesTaskWidget_Drawing");
    bench.Release(centre + Outline(first).back());

    EXPECT_EQ(w->gesturesRecognized, 1);
    EXPECT_EQ(w->recognizerMessage->GetText(), TranslateOrKey("sabotage_draw_spell_casted", first));
    EXPECT_NE(w->recognizerMessage->GetText().find(first), std::string::npos);
    EXPECT_TRUE(bench.Played("Sounds/SFX/SFX_MinigameStepDone"));
    EXPECT_TRUE(bench.Played("Sounds/SFX/" + w->onNextDrawSFX));
    EXPECT_EQ(Haptics(haptics::HapticType::LightImpact), 1);
    // One spell of the two required is not enough to hold the repair.
    EXPECT_EQ(bench.held, 0);
    EXPECT_FALSE(w->recognized) << "a new shape is asked";
    EXPECT_NE(Asked(), first);
    EXPECT_EQ(Lines(), 0);

    DrawShape(Asked());
    EXPECT_EQ(bench.held, 1);
    EXPECT_TRUE(w->recognized);
    EXPECT_EQ(Haptics(haptics::HapticType::Success), 1);
    bench.Screenshot("DrawGesturesTaskWidget_Cast");

    // Locked: a further press starts no stroke.
    const int strokes = w->strokeId;
    bench.Press(centre);
    bench.MoveTo(centre + Vector2{60, 60});
    bench.Release(centre + Vector2{60, 60});
    // A new stroke would have raised this number, so an equal value shows that the press was
    // ignored.
    EXPECT_EQ(w->strokeId, strokes);
    EXPECT_EQ(bench.held, 1);

    // Each opening counts again from 0; closing releases the repair.
    w->Hide(true);
    EXPECT_EQ(bench.released, 1);
    w->Show(false);
    bench.Step();
    EXPECT_EQ(w->gesturesRecognized, 0);
    EXPECT_FALSE(w->recognized);
}

TEST_F(DrawFixture, WrongOrMeaninglessDrawingsFailAndKeepTheShape) {
    struct Case {
        const char* what;
        std::vector<Vector2> path;
    };
    const std::string asked = Asked();
    // The first drawing is a valid spell but not the asked one, the second is close to no spell at
    // all. Both must end in the same message and haptic.
    const Case cases[] = {{"another spell", Outline(Other(asked))}, {"a short scratch", {{0, 0}, {30, 0}, {30, 30}}}};
    int failures = 0;
    // Both cases run on one widget, so the second also shows that the first left no points behind.
    for (const auto& c : cases) {
        Stroke(c.path);
        bench.Release(centre + c.path.back());
        EXPECT_EQ(w->recognizerMessage->GetText(), TranslateOrKey("sabotage_draw_spell_wrong")) << c.what;
        EXPECT_EQ(Haptics(haptics::HapticType::Failure), ++failures) << c.what;
        EXPECT_EQ(Asked(), asked) << c.what;
        EXPECT_EQ(w->gesturesRecognized, 0) << c.what;
        EXPECT_TRUE(w->points.empty()) << c.what;
        EXPECT_EQ(Lines(), 0) << c.what;
        // -1 means that no stroke has begun, so the next press starts again at 0.
        EXPECT_EQ(w->strokeId, -1) << c.what;
    }
    EXPECT_EQ(Haptics(haptics::HapticType::LightImpact), 0);
}

TEST_F(DrawFixture, TheResultMessageFadesInHoldsAndFadesOut) {
    DrawShape(Other(Asked()));
    // The fade-in is over by 0.35 seconds, the message is still full at 1.55 and gone at 2.05,
    // counted from the release.
    bench.StepFor(0.35f);
    EXPECT_FLOAT_EQ(w->recognizerMessage->GetAlpha(), 1);
    bench.StepFor(1.2f);
    EXPECT_FLOAT_EQ(w->recognizerMessage->GetAlpha(), 1);
    bench.StepFor(0.5f);
    EXPECT_FLOAT_EQ(w->recognizerMessage->GetAlpha(), 0);
}

TEST_F(DrawFixture, SeveralStrokesMakeOneAttempt) {
    // The spell in two strokes: the release between them recognises the first half alone.
    const auto path = Outline(Asked());
    // The first half ends at index half - 1, which is also where the pointer is released.
    const size_t half = path.size() / 2;
    Stroke({path.begin(), path.begin() + static_cast<long>(half)});
    bench.Release(centre + path[half - 1]);
    EXPECT_EQ(w->gesturesRecognized, 0);
    EXPECT_EQ(w->strokeId, -1) << "the failed half is cleared";
    // Drawn whole in one go, it is recognised.
    DrawShape(Asked());
    EXPECT_EQ(w->gesturesRecognized, 1);
}

TEST_F(DrawFixture, ReleasesOutsideTheArea) {
    // No sampled point: nothing shown, no haptic.
    bench.Press(centre);
    // No time passes between the press and this move, so nothing is sampled inside the area.
    bench.MoveTo(centre + Vector2{1000, 0});
    bench.Release(centre + Vector2{1000, 0});
    // Longer than the message needs to fade in, so a message shown by mistake would be visible by
    // now.
    bench.StepFor(0.4f);
    EXPECT_FLOAT_EQ(w->recognizerMessage->GetAlpha(), 0);
    EXPECT_TRUE(bench.haptics->played.empty());
    EXPECT_FALSE(w->isPointerDown);

    // After a whole spell, a release far outside recognises it without the release point.
    const std::string asked = Asked();
    Stroke(Outline(asked));
    bench.MoveTo(centre + Vector2{1000, 0});
    // Lets a sampling interval pass outside the area, where a point would be taken if the bounds
    // were not respected.
    bench.StepFor(w->sampleRate);
    bench.Release(centre + Vector2{1000, 0});
    EXPECT_EQ(w->gesturesRecognized, 1);
    EXPECT_EQ(w->recognizerMessage->GetText(), TranslateOrKey("sabotage_draw_spell_casted", asked));
}

TEST_F(DrawFixture, AStrokeStopsAtItsThreeHundredAndFiftyFirstPoint) {
    bench.Press(centre);
    int moves = 0;
    // The widget ends the stroke by itself. The cap of 400 keeps the test from looping forever if
    // it does not.
    while (w->isPointerDown && moves < 400) {
        // Jumps between the left and right sides while y climbs from -100 to 96, so successive
        // points lie at least 200 pixels apart yet stay within the area.
        const float x = (moves % 2 ? 100.0f : -100.0f), y = static_cast<float>(moves % 50) * 4 - 100;
        bench.MoveTo(centre + Vector2{x, y});
        bench.StepFor(w->sampleRate);
        ++moves;
    }
    EXPECT_FALSE(w->isPointerDown);
    EXPECT_EQ(w->currentLinePoints.size(), 351u);
    EXPECT_EQ(w->points.size(), 351u);
    bench.MoveTo(centre + Vector2{10, 10});
    EXPECT_EQ(w->points.size(), 351u) << "no more points";
    bench.Release(centre + Vector2{10, 10});
    bench.StepFor(0.4f);
    EXPECT_FLOAT_EQ(w->recognizerMessage->GetAlpha(), 0) << "this release recognises nothing";
    EXPECT_TRUE(bench.haptics->played.empty());
    // A failed recognition would have cleared the points, so the full count shows that none was
    // attempted.
    EXPECT_EQ(w->points.size(), 351u);

    // The next press is a further stroke of the same attempt.
    bench.Press(centre + Vector2{-50, -50});
    // The first stroke was number 0 and was never cleared, so this one continues the count and
    // draws a second line beside it.
    EXPECT_EQ(w->strokeId, 1);
    EXPECT_EQ(Lines(), 2);
    bench.MoveTo(centre + Vector2{50, -50});
    EXPECT_EQ(w->points.back().strokeId, 1);
    // The press and the move together add one point to the 351 that were kept.
    EXPECT_EQ(w->points.size(), 352u);
}

TEST_F(DrawFixture, TheFillGrowsWithThePressAndEmptiesAfterAFailedRelease) {
    bench.Press(centre);
    const float pressedAt = w->pointerDownAt;
    // Measured from the widget's own press time, as the fill is. Half of timeToFill gives half of
    // the 0.5 maximum, hence 0.25.
    bench.StepUntil([&] { return bench.e.GetTime().GameTime() - pressedAt >= w->timeToFill / 2; }, 10);
    EXPECT_NEAR(Fill(), 0.25f, 0.01f);
    bench.StepFor(w->timeToFill * 2);
    EXPECT_FLOAT_EQ(Fill(), 0.5f) << "capped at 0.5";
    bench.Release(centre);
    EXPECT_EQ(Haptics(haptics::HapticType::Failure), 1) << "a single point is no spell";
    // The fill is read one frame after the release, once the widget has updated it.
    bench.Step();
    EXPECT_FLOAT_EQ(Fill(), 0);
}

// On screen the spell shape fills along its path as the press lasts: nothing at 0, the whole
// shape at the drawing maximum of 0.5, a part of it on the way.
TEST_F(DrawFixture, TheSpellFillShowsOnScreen) {
    auto* rt = bench.Find("SpellProgressFill")->GetComponent<ui::RectTransform>();
    const auto c = rt->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right. The added 1 keeps the partly
    // covered last row and column inside the region.
    const testsupport::ScreenRegion region{static_cast<int>(c[0].x), static_cast<int>(c[0].y),
                                           static_cast<int>(c[2].x) + 1, static_cast<int>(c[2].y) + 1};
    const render::Pixel fillColour = render::ToPixel({1, 0.8f, 0.3f, 1});
    // Share of the region's pixels that match the fill colour within a tolerance of 4, taken from
    // the current frame on each call.
    auto filled = [&] {
        const render::Texture& frame = testsupport::Frame(bench.e);
        return testsupport::ShareOf(frame, region, fillColour, 4);
    };
    EXPECT_FLOAT_EQ(filled(), 0.0f) << "empty before a press";
    bench.Press(centre);
    const float pressedAt = w->pointerDownAt;
    struct Row {
        float completion;
    };
    std::vector<float> shares;
    for (const Row r : {Row{0.25f}, Row{0.5f}}) {
        // Completion is doubled because drawing fills only to 0.5: 0.25 needs half of timeToFill
        // and 0.5 needs all of it.
        bench.StepUntil([&] { return bench.e.GetTime().GameTime() - pressedAt >= w->timeToFill * r.completion * 2; },
                        10);
        ASSERT_NEAR(Fill(), r.completion, 0.01f);
        shares.push_back(filled());
    }
    // The whole shape: every opaque texel of its sprite is drawn in the fill colour.
    const auto& shape = *w->progressFill->sprite->GetTexture();
    int opaque = 0;
    for (const auto& p : shape.Pixels()) opaque += p.a > 0 ? 1 : 0;
    // The region is the sprite's rectangle, so the opaque share of the texture is the share
    // expected on screen when the shape is full.
    const float shapeShare = static_cast<float>(opaque) / (shape.Width() * shape.Height());
    EXPECT_NEAR(shares[1], shapeShare, shapeShare * 0.1f) << "whole at 0.5";
    // How much shape lies along the first half of the path varies, so a part between 30 and 70
    // percent of the whole is accepted.
    EXPECT_GT(shares[0], shares[1] * 0.3f) << "a part at 0.25";
    EXPECT_LT(shares[0], shares[1] * 0.7f) << "only a part at 0.25";
    bench.Release(centre);
    bench.Step();
    EXPECT_FLOAT_EQ(filled(), 0.0f) << "empty again after the failed release";
}

TEST_F(DrawFixture, ANewShapeAlwaysDiffersFromThePreviousOne) {
    ASSERT_GE(w->gesturesToDraw.size(), 2u);
    std::map<int, int> seen;
    for (int i = 0; i < 60; ++i) {
        // Read before each draw, as the rule concerns only two shapes in a row and earlier ones
        // may return.
        const int before = w->requieredGesture;
        w->SetRandomGesture();
        EXPECT_NE(w->requieredGesture, before);
        ++seen[w->requieredGesture];
    }
    EXPECT_EQ(seen.size(), w->gesturesToDraw.size()) << "every shape comes up";
    // With a single shape there is nothing different to pick, so the same index has to come back
    // and the call must still end.
    w->gesturesToDraw.resize(1);
    for (int i = 0; i < 5; ++i) {
        w->SetRandomGesture();
        EXPECT_EQ(w->requieredGesture, 0);
    }
}

TEST_F(DrawFixture, AMissingGestureSetFailsEveryAttempt) {
    // Has to exist before the read, so that the error message is captured.
    engine::LogCapture log;
    EXPECT_FALSE(DrawGesturesTaskWidget::ReadGestureSetFromJSON("nowhere").has_value());
    EXPECT_TRUE(log.Contains("fail to read nowhere gesture set"));
    // Puts the widget in the state a failed load leaves, without opening it again. Even the right
    // spell must then fail, with its own message rather than the one for a wrong spell.
    w->gestureSet.reset();
    DrawShape(Asked());
    EXPECT_EQ(w->recognizerMessage->GetText(), TranslateOrKey("sabotage_draw_spell_fail"));
    EXPECT_EQ(Haptics(haptics::HapticType::Failure), 1);
    EXPECT_EQ(w->gesturesRecognized, 0);
}

TEST_F(DrawFixture, TheDrawingLoopRunsOnlyWhileAStrokeIsDrawn) {
    const std::string loop = "Sounds/SFX/" + w->drawingLoopSFX;
    bench.Press(centre);
    EXPECT_TRUE(bench.Played(loop));
    EXPECT_TRUE(TaskSound::IsPlaying(w->drawingAudioSource));
    EXPECT_TRUE(w->wandVFX->IsPlaying());
    bench.Release(centre);
    // The source reference itself is empty after a release, not merely silent.
    EXPECT_FALSE(w->drawingAudioSource.Get());
    EXPECT_FALSE(w->wandVFX->IsPlaying());
    // Closes in the middle of a stroke, where no release arrives to stop the loop.
    bench.Press(centre);
    w->Hide(true);
    EXPECT_FALSE(w->drawingAudioSource.Get());
}

}  // namespace
