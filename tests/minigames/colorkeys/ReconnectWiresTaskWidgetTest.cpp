/*
 * Plays the wire repair, where plugs are dragged into the sockets with their id. As a repair it
 * reports held when the fourth plug is in and released when it is closed, and it neither completes
 * nor closes by itself. The helpers pair plugs by id and count the sounds and haptics the bench
 * has recorded. The second test closes the widget early and checks that a new round starts clean.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "minigames/colorkeys/ReconnectWiresTaskWidget.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct ReconnectWiresFixture : ::testing::Test {
    taskbench::TaskBench bench{ColorKeysTemplates::Register};
    ReconnectWiresTaskWidget* w = nullptr;

    void SetUp() override {
        bench.e.GetRandom().Seed(5);
        w = bench.OpenRepair<ReconnectWiresTaskWidget>("ReconnectWiresTaskWidget");
        ASSERT_NE(w, nullptr);
        // The layout group places the plugs while it is enabled, so they are dragged only once it
        // is off.
        ASSERT_TRUE(bench.StepUntil([&] { return !w->keysHorizontalLayoutGroup->Enabled(); }, 5));
        ASSERT_EQ(w->keys.size(), 4u);
    }
    static Vector2 At(const engine::Component& c) {
        auto p = c.GetTransform().Position();
        return {p.x, p.y};
    }
    void Plug(size_t i) {
        HUDColorKeysKey& k = *w->keys[i];
        for (auto& s : w->keySlots)
            if (s->GetId() == k.GetId()) bench.Drag(At(k), At(*s), 12);
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        // True when the name begins with the prefix, so clips that differ in their ending, such as
        // a number, are counted together.
        for (const auto& s : bench.SoundsPlayed()) n += s.rfind(prefix, 0) == 0;
        return n;
    }
    int Haptics(haptics::HapticType t) const {
        return static_cast<int>(std::count(bench.haptics->played.begin(), bench.haptics->played.end(), t));
    }
};

TEST_F(ReconnectWiresFixture, EveryPlugInHoldsTheRepairAndClosingReleasesIt) {
    bench.Screenshot("ReconnectWiresTaskWidget");
    // Heads and sockets show the shape of their id.
    for (auto& k : w->keys) {
        // The preset's index is compared with the plug's id: for id 2, preset 2 is on and the
        // others are off.
        auto& plug = dynamic_cast<HUDDepartureReconnectSocket&>(*k);
        for (size_t i = 0; i < plug.headPresets.size(); ++i)
            EXPECT_EQ(plug.headPresets[i]->ActiveSelf(), static_cast<int>(i) == plug.GetId());
    }
    EXPECT_FALSE(w->slotsHorizontalLayoutGroup->Enabled());
    bench.audio->started.clear();
    bench.haptics->played.clear();
    for (size_t i = 0; i < 4; ++i) {
        Plug(i);
        EXPECT_TRUE(w->keys[i]->IsCompleted()) << i;
        // Held is reported with the fourth plug and not before.
        EXPECT_EQ(bench.held, i == 3 ? 1 : 0) << i;
    }
    bench.StepFor(0.3f);
    bench.Screenshot("ReconnectWiresTaskWidget_held");
    // Three step sounds of the widget and one of the held report.
    EXPECT_EQ(Count("Sounds/SFX/SFX_MinigameStepDone"), 4);
    EXPECT_EQ(Count("Sounds/SFX/SFX_ElectricSpark"), 4);
    // The held report brings the one success haptic, apart from the light ones that the plugs
    // cause.
    EXPECT_EQ(Haptics(haptics::HapticType::Success), 1);
    // Two light haptics per plug (going in, its spark); none for the steps.
    EXPECT_EQ(Haptics(haptics::HapticType::LightImpact), 8);
    for (auto& s : w->keySlots)
        EXPECT_TRUE(dynamic_cast<HUDDestinationReconnectSocket&>(*s).vFXOnConnected->ActiveSelf());
    EXPECT_TRUE(w->IsVisible());  // a repair never closes itself
    EXPECT_EQ(bench.completed, 0);
    w->Hide(false);
    // Checked without a step in between, so the release has to be reported from within Hide.
    EXPECT_EQ(bench.released, 1);
}

TEST_F(ReconnectWiresFixture, ClosingBeforeTheHoldReleasesTooAndReopeningStartsOver) {
    Plug(0);
    w->Hide(false);
    EXPECT_EQ(bench.held, 0);
    // A release is reported even though the repair was never held, so whoever counts releases
    // cannot expect a hold before each one.
    EXPECT_EQ(bench.released, 1);
    w->Show(false);
    bench.Step();
    EXPECT_EQ(w->dragsCompleted, 0);
    for (auto& k : w->keys) {
        EXPECT_FALSE(k->IsCompleted());
        // The plug inserted before closing must have left its socket and be back in the row.
        EXPECT_EQ(k->GetTransform().Parent(), &w->keysParent->GetTransform());
    }
}

}  // namespace
