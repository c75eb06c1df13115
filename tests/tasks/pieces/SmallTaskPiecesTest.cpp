#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "core/pools/PoolManager.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/pieces/HaltonSequence.h"
#include "tasks/pieces/ImageHighligter.h"
#include "tasks/pieces/ScoreFloatingText.h"
#include "tasks/pieces/UIOutline.h"
#include "tests/support/TaskBench.h"

namespace {

constexpr const char* kScore = "Prefabs/Tasks/Pieces/ScoreFloatingText";
constexpr const char* kBoard = "PiecesBoardTaskWidget";

class PiecesBoard : public LocalTaskWidget {};

void RegisterPieces(engine::Engine& e) {
    e.RegisterTemplate(kScore, [](engine::GameObject& root) {
        root.AddComponent<ui::RectTransform>()->SetSizeDelta({160, 60});
        auto* text = root.AddComponent<ui::Text>();
        text->fontSize = 44;
        text->alignment = ui::TextAnchor::MiddleCenter;
        auto* score = root.AddComponent<ScoreFloatingText>();
        score->pointsEntry = engine::Ref<ui::Text>(text);
    });
    e.RegisterTemplate(std::string("Prefabs/Tasks/") + kBoard, [](engine::GameObject& root) {
        auto& panel = taskpanel::MakeRoot(root);
        layout::FilledRect(panel, "Lamp", {-350, 200}, {160, 160}, {0.9f, 0.8f, 0.3f, 1})
            .GetGameObject()
            .AddComponent<ImageHighligter>();
        layout::Centred(panel, "Field", {150, -50}, {600, 500});
        root.AddComponent<PiecesBoard>();
    });
}

TEST(HaltonSequence, AdvancesIncrementallyInBasesTwoThreeAndFive) {
    HaltonSequence h;
    const engine::Vector3 expected[] = {{0.5f, 1.f / 3, 0.2f},
                                        {0.25f, 2.f / 3, 0.4f},
                                        {0.75f, 1.f / 9, 0.6f},
                                        {0.125f, 4.f / 9, 0.8f},
                                        {0.625f, 7.f / 9, 1.f / 25}};
    int64_t index = 0;
    for (const auto& p : expected) {
        EXPECT_EQ(h.Increment(), ++index);
        EXPECT_NEAR(h.currentPosition.x, p.x, 1e-6);
        EXPECT_NEAR(h.currentPosition.y, p.y, 1e-6);
        EXPECT_NEAR(h.currentPosition.z, p.z, 1e-6);
    }
}

TEST(HaltonSequence, AfterAResetPointsDoNotRepeatAndFillTheSquareEvenly) {
    engine::Engine e;
    for (uint64_t seed : {1u, 2u, 3u}) {
        e.GetRandom().Seed(seed);
        HaltonSequence h;
        h.Reset();
        EXPECT_LE(h.base2, 100) << "a reset lands on one of the first 100 points";
        std::set<std::pair<float, float>> seen;
        int quadrant[4] = {0, 0, 0, 0};
        for (int i = 0; i < 400; ++i) {
            h.Increment();
            const auto& p = h.currentPosition;
            EXPECT_TRUE(seen.insert({p.x, p.y}).second) << "repeated at " << i;
            ASSERT_TRUE(p.x >= 0 && p.x < 1 && p.y >= 0 && p.y < 1);
            ++quadrant[(p.x >= 0.5f) + 2 * (p.y >= 0.5f)];
        }
        for (int q : quadrant) EXPECT_NEAR(q, 100, 4) << "seed " << seed;
    }
}

struct PiecesFixture : ::testing::Test {
    taskbench::TaskBench bench{RegisterPieces};
    ScoreFloatingText* Score(int points, engine::Vector2 at) {
        auto* go = PoolManager::Instance()->GetObject(kScore, &bench.widget->GetTransform());
        auto* s = go->GetComponent<ScoreFloatingText>();
        go->GetTransform().SetPosition({at.x, at.y, 0});
        s->SetPointsEntry(points);
        return s;
    }
};

TEST_F(PiecesFixture, ScoreTextsAreSignedAndReturnToThePoolWhenTheirFadeEnds) {
    ASSERT_NE(bench.Open(kBoard), nullptr);
    struct Case {
        int points;
        const char* text;
        bool positive;
    };
    const Case cases[] = {{0, "+0", true}, {10, "+10", true}, {-5, "-5", false}};
    std::vector<ScoreFloatingText*> made;
    float x = 500;
    for (const auto& c : cases) {
        auto* s = Score(c.points, {x += 200, 300});
        EXPECT_EQ(s->pointsEntry->GetText(), c.text);
        EXPECT_EQ(s->pointsEntry->color, c.positive ? s->positiveScore : s->negativeScore) << c.text;
        made.push_back(s);
    }
    auto* lamp = bench.Find("Lamp")->GetComponent<ImageHighligter>();
    lamp->HighlightImage(true);
    auto& m = *lamp->imageReference->Material();
    EXPECT_EQ(m.Name(), ImageHighligter::HIGHLIGHT_MATERIAL);
    EXPECT_TRUE(m.IsKeywordEnabled(UIOutline::kOn));
    EXPECT_FLOAT_EQ(m.GetFloat(UIOutline::kThickness), 2.25f);
    EXPECT_EQ(m.GetColor(UIOutline::kColor), (engine::Color{1, 0.9215686f, 0.0156863f, 1}));
    HaltonSequence h;
    auto* field = bench.Find("Field")->GetComponent<ui::RectTransform>();
    for (int i = 0; i < 40; ++i) {
        h.Increment();
        auto& dot =
            layout::FilledRect(*field, "Dot", {(h.currentPosition.x - 0.5f) * 580, (h.currentPosition.y - 0.5f) * 480},
                               {14, 14}, {0.6f, 0.8f, 1, 1});
        (void)dot;
    }
    bench.Step();
    EXPECT_FALSE(bench.Screenshot("SmallTaskPieces").empty());

    lamp->HighlightImage(false);
    EXPECT_TRUE(m.IsKeywordEnabled(UIOutline::kOff));
    EXPECT_EQ(m.GetColor(UIOutline::kColor), engine::Color::Black());
    EXPECT_FLOAT_EQ(m.GetFloat(UIOutline::kThickness), 0);
    EXPECT_FLOAT_EQ(m.GetFloat(UIOutline::kHighlight), 0);

    made[0]->AnimateScore();
    made[1]->AnimateScore();
    bench.StepFor(0.5f);
    EXPECT_FALSE(made[0]->IsPooled());
    made[1]->GetGameObject().SetActive(false);  // disabled mid-fade
    EXPECT_TRUE(made[1]->IsPooled()) << "back at once";
    EXPECT_FLOAT_EQ(made[1]->pointsEntry->color.a, 0) << "fully transparent";
    bench.StepFor(0.6f);
    EXPECT_TRUE(made[0]->IsPooled()) << "after its 1 s fade";
}

}  // namespace
