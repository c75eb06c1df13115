/*
 * Exercises a lava jar and a laser scanner on a bench where the test moves time forward by hand. A
 * fixture builds both on one panel before each test, and the tests then call their methods
 * directly and read back fill amounts, callbacks, haptics and looping sounds. The jar goes through
 * reset, placing, two holds, completion and the on/off pictures; the scanner goes through reset,
 * start, stop and instant on. Each step works on the state left by the step before, so the order
 * of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "minigames/pieces/HUDLavaContainer.h"
#include "minigames/pieces/HUDLavaScaner.h"
#include "tasks/TaskSound.h"
#include "tests/minigames/PieceBench.h"

namespace {

using haptics::HapticType;

struct LavaPieces : ::testing::Test {
    HUDLavaContainer* jar = nullptr;
    HUDLavaScaner* scanner = nullptr;
    std::unique_ptr<piecebench::PieceBench> bench;
    void SetUp() override {
        // The builder runs while the bench is being constructed, so both pointers are set when
        // SetUp returns. They point at components on the bench's panel and must not be used after
        // the bench is gone.
        bench = std::make_unique<piecebench::PieceBench>([this](ui::RectTransform& panel) {
            using namespace layout;
            using namespace taskpanel;
            ui::Button& button = PanelButton(panel, "Jar", {-200, 0}, {120, 200}, {0.6f, 0.6f, 0.7f, 0.5f});
            auto& g = button.GetGameObject();
            g.AddComponent<ImageHighligter>();
            // The test never hands these pictures to the jar, yet later reads them through its
            // fields. Their names and their creation before AddComponent are therefore part of the
            // setup.
            FilledRect(g.GetTransform(), "EmptyContainer", {0, 0}, {110, 190}, {0.7f, 0.8f, 0.9f, 0.4f});
            FilledRect(g.GetTransform(), "ContainerFill", {0, 0}, {100, 180}, {1.0f, 0.35f, 0.05f, 1});
            FilledRect(g.GetTransform(), "ContainerOff", {0, 0}, {110, 190}, {0.3f, 0.3f, 0.3f, 1});
            FilledRect(g.GetTransform(), "ContainerOn", {0, 0}, {110, 190}, {1, 0.6f, 0.2f, 1});
            jar = g.AddComponent<HUDLavaContainer>();
            auto& head = FilledRect(panel, "Scanner", {200, 150}, {160, 40}, {0.4f, 0.4f, 0.5f, 1});
            FilledRect(head.GetGameObject().GetTransform(), "LaserOn", {0, -30}, {160, 8}, {1, 0.1f, 0.1f, 1});
            scanner = head.GetGameObject().AddComponent<HUDLavaScaner>();
        });
    }
    // The first star opens the unique_ptr, the second asks PieceBench for the TaskBench inside it.
    taskbench::TaskBench& b() { return **bench; }
    ui::Image* Lava() const { return jar->containerFill.Get(); }
    ui::Image* Laser() const { return scanner->scanLaserImage.Get(); }
};

TEST_F(LavaPieces, PressingTheJarPlacesItAndHoldingFillsItOverSeveralHolds) {
    auto& bb = b();
    int placed = 0, filled = 0;
    jar->onContainerPlaced.push_back([&] { ++placed; });
    jar->onContainerFilled.push_back([&] { ++filled; });
    jar->ResetLavaContainer();
    ASSERT_NE(Lava(), nullptr);
    EXPECT_EQ(Lava()->type, ui::Image::Type::Filled);
    EXPECT_EQ(Lava()->fillMethod, ui::Image::FillMethod::Vertical);
    EXPECT_TRUE(jar->placeFlaskButton.Get()->interactable);
    EXPECT_FALSE(jar->containerOn.Get()->ActiveSelf());

    bb.Click(bb.CentreOf("Jar"));
    EXPECT_EQ(placed, 1);
    EXPECT_FALSE(jar->placeFlaskButton.Get()->interactable);
    // Placing alone already shows some lava: the picture runs from 0.235 when empty to 0.765 when
    // full, not from 0 to 1.
    EXPECT_FLOAT_EQ(Lava()->FillAmount(), 0.235f);
    EXPECT_TRUE(bb.Played(HUDLavaContainer::PLACE_CONTAINER));
    EXPECT_EQ(piecebench::Count(bb.haptics->played, HapticType::LightImpact), 1);
    // The button stopped being interactable with the first click, so this one must not reach the
    // callback.
    bb.Click(bb.CentreOf("Jar"));
    EXPECT_EQ(placed, 1) << "placed once";

    // Two holds of 1.5 s each fill the jar: the fill time adds up.
    const float dt = 1.0f / 60;
    auto hold = [&](float seconds) {
        jar->OnFillStarted();
        // Plays the part of a frame loop: one FillContainer for each step of 1/60 s, so 1.5 s is
        // 90 rounds. Taking 1e-4 off the limit keeps float rounding in t from adding a 91st.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            jar->FillContainer();
            bb.Step(dt);
        }
        jar->OnFillEnded();
    };
    hold(1.5f);
    EXPECT_NEAR(jar->currentFillTime, 1.5f, 0.02f);
    // 1.5 s is half of the 3 s fill time, so the picture is half-way through its range: 0.235 +
    // 0.53 * 0.5 = 0.5.
    EXPECT_NEAR(Lava()->FillAmount(), 0.235f + (0.765f - 0.235f) * 0.5f, 0.01f);
    EXPECT_FALSE(TaskSound::IsPlaying(jar->fillingLoop));
    hold(1.5f);
    // The time added up is now about 3 s, but the jar only reports being full from inside a
    // FillContainer call, and none has found it full yet.
    EXPECT_EQ(filled, 0);
    jar->FillContainer();
    bb.Step(dt);
    jar->FillContainer();
    // One of the last two calls reported, not both, because a full jar reports again on every
    // call, as the next call shows.
    EXPECT_EQ(filled, 1);
    EXPECT_FLOAT_EQ(Lava()->FillAmount(), 0.765f);
    jar->FillContainer();
    EXPECT_EQ(filled, 2) << "each full step tells again";
    // The finishing sound goes with each report, so it is counted over the whole test and must
    // match filled.
    int doneSounds = 0;
    for (const auto& c : bb.SoundsPlayed()) doneSounds += c == HUDLavaContainer::FILL_DONE;
    EXPECT_EQ(doneSounds, 2);

    jar->SetToContainerOn();
    EXPECT_TRUE(jar->containerOn.Get()->ActiveSelf());
    EXPECT_FALSE(jar->containerOff.Get()->ActiveSelf());
    EXPECT_FALSE(jar->emptyContainer.Get()->ActiveSelf());
    jar->SetToContainerOff();
    EXPECT_FALSE(jar->containerOn.Get()->ActiveSelf());
    EXPECT_TRUE(jar->containerOff.Get()->ActiveSelf());
}

TEST_F(LavaPieces, LaserGrowsFromTheLeftWhileTheHeadSweepsAndShrinksToTheRight) {
    auto& bb = b();
    scanner->ResetScanner();
    ASSERT_NE(Laser(), nullptr);
    EXPECT_FALSE(Laser()->GetGameObject().ActiveSelf());
    auto* head = scanner->scanerRect.Get();
    const engine::Vector2 start = head->AnchoredPosition();

    scanner->StartScan();
    EXPECT_EQ(Laser()->fillOrigin, ui::Image::OriginLeft);
    EXPECT_EQ(Laser()->fillMethod, ui::Image::FillMethod::Horizontal);
    EXPECT_TRUE(Laser()->GetGameObject().ActiveSelf());
    // The laser needs no more than 0.3 s to reach full length, while the head is already moving.
    bb.StepFor(0.3f);
    EXPECT_FLOAT_EQ(Laser()->FillAmount(), 1);
    // Brings the total to 3 s, the length of one sweep of 137 units. The tolerance of 2 leaves
    // room for the frame on which the head turns.
    bb.StepFor(2.7f);
    EXPECT_NEAR(head->AnchoredPosition().y, start.y - 137, 2) << "one sweep down in 3 s";
    bb.StepFor(3.0f);
    EXPECT_NEAR(head->AnchoredPosition().y, start.y, 2) << "and back up";
    EXPECT_TRUE(TaskSound::IsPlaying(scanner->scaningLoop));

    // Stops in the middle of a sweep, so a head that jumped back to either end would be noticed
    // below.
    bb.StepFor(1.5f);
    const float stoppedAt = head->AnchoredPosition().y;
    scanner->StopScan();
    // With the origin moved to the right, the falling fill amount pulls the left end in, so the
    // beam leaves in the direction it grew.
    EXPECT_EQ(Laser()->fillOrigin, ui::Image::OriginRight);
    EXPECT_FALSE(TaskSound::IsPlaying(scanner->scaningLoop));
    bb.StepFor(0.3f);
    EXPECT_FLOAT_EQ(Laser()->FillAmount(), 0);
    EXPECT_FALSE(Laser()->GetGameObject().ActiveSelf());
    EXPECT_NEAR(head->AnchoredPosition().y, stoppedAt, 0.01f) << "the head stays";

    // No time passes between this call and the checks, so neither the full beam nor the sound may
    // depend on a tween.
    scanner->ScanerOn();
    EXPECT_FLOAT_EQ(Laser()->FillAmount(), 1) << "full at once";
    EXPECT_TRUE(TaskSound::IsPlaying(scanner->scaningLoop));
    EXPECT_NEAR(head->AnchoredPosition().y, stoppedAt, 0.01f);
}

}  // namespace
