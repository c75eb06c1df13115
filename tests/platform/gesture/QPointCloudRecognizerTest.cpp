/*
 * Tests point-cloud gesture recognition and the JSON reader for gesture sets. Helpers build ideal
 * shapes from lines and a circle; these serve as templates and, once scaled, moved and jittered,
 * as the drawings to classify. Constructing a Gesture normalises the raw points, so drawings may
 * have any place and size, and Classify returns the name and distance of the best match. Fixed
 * seeds repeat the same jitter on each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Random.h"
#include "platform/gesture/GestureSetFile.h"
#include "platform/gesture/QPointCloudRecognizer.h"

namespace {

using gesture::Gesture;
using gesture::Point;
using gesture::QPointCloudRecognizer;

constexpr float kPi = 3.14159265f;

// Both ends are included: with 20 points, i = 19 gives t = 1. n must be at least 2, since t
// divides by n - 1.
std::vector<Point> Line(float x0, float y0, float x1, float y1, int stroke, int n = 20) {
    std::vector<Point> out;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        out.push_back({x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, stroke});
    }
    return out;
}
std::vector<Point> Join(std::vector<Point> a, const std::vector<Point>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<Point> Circle(int n = 40) {
    std::vector<Point> out;
    // The bound is inclusive, so the default 40 gives 41 points and the last one closes the circle
    // on its start.
    for (int i = 0; i <= n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({std::cos(a), std::sin(a), 0});
    }
    return out;
}
// Only the cross uses two stroke numbers; vee and zigzag run through their corners as stroke 0. A
// name that matches no branch falls through to the dash.
std::vector<Point> Shape(const std::string& name) {
    if (name == "circle") return Circle();
    if (name == "vee") return Join(Line(0, 1, 0.5f, 0, 0), Line(0.5f, 0, 1, 1, 0));
    if (name == "cross") return Join(Line(0, 0, 1, 1, 0), Line(0, 1, 1, 0, 1));
    if (name == "zigzag")
        return Join(Join(Line(0, 0, 1, 0.3f, 0), Line(1, 0.3f, 0, 0.6f, 0)), Line(0, 0.6f, 1, 0.9f, 0));
    return Line(0, 0, 1, 0, 0);  // "dash"
}
// The shape moved, scaled and shaken, as a player would draw it.
std::vector<Point> Drawn(const std::string& name, engine::Random& random, float scale, float jitter) {
    auto pts = Shape(name);
    for (auto& p : pts) {
        // Offset and jitter are added after scaling, so the jitter is in drawn units and callers
        // must choose it to suit the scale.
        p.x = p.x * scale + 300 + random.Range(-jitter, jitter);
        p.y = p.y * scale - 120 + random.Range(-jitter, jitter);
    }
    return pts;
}

const std::vector<std::string> kNames = {"circle", "vee", "cross", "zigzag"};

std::vector<Gesture> Templates() {
    std::vector<Gesture> set;
    for (const auto& n : kNames) set.emplace_back(Shape(n), n);
    return set;
}

TEST(QPointCloudRecognizer, NormalisesEveryGestureToSixtyFourPointsOnTheGrid) {
    // The last input is a single point with zero width and height, where scaling by the extent
    // would divide by zero.
    for (const auto& pts : {Shape("cross"), Shape("circle"), std::vector<Point>{{5, 5, 0}}}) {
        Gesture g(pts, "g");
        ASSERT_EQ(g.points.size(), 64u);
        ASSERT_EQ(g.lut.size(), 64u * 64u);
        for (const auto& p : g.points) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "a tap has no extent but stays finite";
            EXPECT_GE(p.intX, 0);
            EXPECT_LE(p.intX, 1023);
            EXPECT_GE(p.intY, 0);
            EXPECT_LE(p.intY, 1023);
        }
        // Each of the 64 x 64 cells must hold a number that is valid as an index into the 64
        // points.
        for (int v : g.lut) {
            EXPECT_GE(v, 0);
            EXPECT_LT(v, 64);
        }
    }
    Gesture cross(Shape("cross"), "cross");
    int second = 0;
    // The comparison adds 0 or 1. Both diagonals of the cross are equally long, so each should get
    // half of the 64 points; the tolerance covers resampling at the change of stroke.
    for (const auto& p : cross.points) second += p.strokeId == 1;
    EXPECT_NEAR(second, 32, 2) << "two equal strokes share the points";
}

TEST(QPointCloudRecognizer, RecognisesDrawnShapesWhateverTheirPlaceSizeAndStrokeOrder) {
    const auto set = Templates();
    engine::Random random(19);
    for (const auto& name : kNames)
        for (float scale : {40.0f, 250.0f}) {
            // Jitter is 3 percent of the size: up to 1.2 units at scale 40 and 7.5 at scale 250.
            auto pts = Drawn(name, random, scale, scale * 0.03f);
            auto r = QPointCloudRecognizer::Classify(Gesture(pts, ""), set);
            EXPECT_EQ(r.name, name) << scale;
        }
    // The cross drawn with its strokes the other way round and in the other order.
    auto reversed = Join(Line(1, 0, 0, 1, 0), Line(1, 1, 0, 0, 1));
    EXPECT_EQ(QPointCloudRecognizer::Classify(Gesture(reversed, ""), set).name, "cross");
}

TEST(QPointCloudRecognizer, SpeedUpsDoNotChangeTheResult) {
    const auto set = Templates();
    engine::Random random(7);
    for (const auto& name : kNames) {
        Gesture c(Drawn(name, random, 120, 8), "");
        // With both flags off there is neither early abandoning nor grid bounds, which gives the
        // reference the faster runs are compared with.
        auto plain = QPointCloudRecognizer::Classify(c, set, false, false);
        auto abandoning = QPointCloudRecognizer::Classify(c, set, true, false);
        auto fast = QPointCloudRecognizer::Classify(c, set, true, true);
        EXPECT_EQ(abandoning.name, plain.name);
        EXPECT_FLOAT_EQ(abandoning.score, plain.score) << "abandoning only drops worse matches";
        // The grid's bounds are approximate: the class holds, the distance may only grow a little.
        EXPECT_EQ(fast.name, plain.name);
        EXPECT_GE(fast.score, plain.score - 1e-4f);
        // The added 0.1 leaves room when the plain score is close to 0; a plain score of 2 would
        // allow anything below 3.1.
        EXPECT_LT(fast.score, plain.score * 1.5f + 0.1f);
    }
    Gesture same(Shape("vee"), "");
    EXPECT_NEAR(QPointCloudRecognizer::Classify(same, set).score, 0, 1e-6f) << "a template matches itself exactly";
}

TEST(QPointCloudRecognizer, NoTemplatesGiveAnEmptyNameAndTheLargestScore) {
    auto r = QPointCloudRecognizer::Classify(Gesture(Shape("dash"), ""), {});
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.score, std::numeric_limits<float>::max());
    // A drawing without points must still be constructible, and it matches nothing even though
    // templates are present.
    auto empty = QPointCloudRecognizer::Classify(Gesture({}, ""), Templates());
    EXPECT_EQ(empty.name, "");
}

TEST(GestureSetFile, ReadsRecordsInOrderAndRejectsMalformedFiles) {
    // The first record carries integer coordinates that do not fit its X and Y, and the others
    // have none; both forms must parse. The name "dash" occurs twice, and both records are kept as
    // separate templates.
    const std::string good = R"([
    {"name": "dash", "points": [{"X": 0, "Y": 0, "Z": 0, "intX": 9, "intY": 9},
                                {"X": 10, "Y": 0, "Z": 0, "intX": 0, "intY": 0}], "length": 2},
    {"name": "tee", "points": [{"X": 0, "Y": 10, "Z": 0}, {"X": 10, "Y": 10, "Z": 0},
                               {"X": 5, "Y": 10, "Z": 1}, {"X": 5, "Y": 0, "Z": 1}], "length": 4},
    {"name": "dash", "points": [{"X": 0, "Y": 1, "Z": 0}, {"X": 8, "Y": 1.5, "Z": 0}], "length": 2}
  ])";
    std::string error;
    auto set = gesture::GestureSetFile::Parse(good, &error);
    ASSERT_TRUE(set) << error;
    ASSERT_EQ(set->size(), 3u);
    EXPECT_EQ((*set)[0].name, "dash");
    EXPECT_EQ((*set)[1].name, "tee");
    EXPECT_EQ((*set)[2].name, "dash");
    // Parsing already normalises: the four points of "tee" become 64.
    EXPECT_EQ((*set)[1].points.size(), 64u);

    // The inputs range from no text and wrong top-level types to missing or mistyped fields. A Z
    // of 0.5 is refused because a stroke number must be whole, and the last text lacks a closing
    // brace.
    const char* bad[] = {
        "",
        "null",
        "{\"name\": \"x\"}",
        "[1]",
        "[{\"points\": []}]",
        "[{\"name\": \"x\"}]",
        "[{\"name\": \"x\", \"points\": [{\"X\": 1}]}]",
        "[{\"name\": \"x\", \"points\": [{\"X\": \"1\", \"Y\": 2}]}]",
        "[{\"name\": \"x\", \"points\": [{\"X\": 1, \"Y\": 2, \"Z\": 0.5}]}]",
        "[{\"name\": 3, \"points\": []}]",
        "[{\"name\": \"x\", \"points\": [{\"X\": 1, \"Y\": 2}]",
    };
    for (const char* text : bad) {
        // Cleared for each case so that the message of the previous one cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(gesture::GestureSetFile::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // ParseOne takes a bare object instead of an array, and a single point is enough.
    auto one = gesture::GestureSetFile::ParseOne(R"({"name": "dot", "points": [{"X": 1, "Y": 1, "Z": 0}]})", &error);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->name, "dot");
}

}  // namespace
