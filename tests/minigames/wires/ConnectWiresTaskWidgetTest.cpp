/*
 * Plays the wire connecting minigame by dragging wires from departure ports to their destination
 * ports, and checks snapping, progress, sounds and haptics. The fixture opens the widget either as
 * a repair or as a task step, and the two end differently: a finished repair is held by the bench,
 * while a finished step is counted as completed and the widget closes. Both need the six wires of
 * two panels. OpenAs must run first in each test, because the other helpers read the widget it
 * stores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/wires/ConnectWiresTaskWidget.h"
#include "minigames/wires/WiresTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

// Drops the depth, leaving the two coordinates that the bench's pointer calls take.
Vector2 At(const engine::Component& c) {
    auto p = c.GetTransform().Position();
    return {p.x, p.y};
}

struct ConnectWiresFixture : ::testing::Test {
    taskbench::TaskBench bench{WiresTemplates::Register};
    ConnectWiresTaskWidget* w = nullptr;

    // Seeding comes before opening so that the layout is repeatable. The ASSERT macros need a
    // function returning void, so the widget is handed over through w.
    void OpenAs(bool repair) {
        bench.e.GetRandom().Seed(9);
        w = repair ? bench.OpenRepair<ConnectWiresTaskWidget>("ConnectWiresTaskWidget")
                   : bench.Open<ConnectWiresTaskWidget>("ConnectWiresTaskWidget");
        ASSERT_NE(w, nullptr);
        bench.Step();
        ASSERT_EQ(w->portConnectionsGroups.size(), 2u);
        ASSERT_EQ(w->totalPorts, 6);
    }
    // The target is looked up through destinationPort, so a wire is connected correctly wherever
    // its partner sits in the panel.
    void Connect(HUDDeparturePort& port) { bench.Drag(At(port), At(*port.destinationPort), 12); }
    void ConnectPanel(size_t g) {
        for (auto& p : w->portConnectionsGroups[g]->departurePortConnections) Connect(*p);
    }
    int Sparks() const {
        int n = 0;
        // rfind with position 0 matches at the start alone, so it is a prefix test and sound names
        // with any ending count. The comparison adds 1 or 0.
        for (const auto& s : bench.SoundsPlayed()) n += s.rfind("Sounds/SFX/SFX_ElectricSpark", 0) == 0;
        return n;
    }
};

TEST_F(ConnectWiresFixture, EveryWireOfBothPanelsHoldsTheRepairAndClosingKeepsIt) {
    OpenAs(true);
    bench.Screenshot("ConnectWiresTaskWidget");
    // Each left port's target shares its id and colour.
    for (auto& g : w->portConnectionsGroups)
        for (auto& p : g->departurePortConnections) {
            ASSERT_NE(p->destinationPort.Get(), nullptr);
            EXPECT_EQ(p->destinationPort->GetId(), p->GetId());
            EXPECT_EQ(p->destinationPort->portColor, p->portColor);
        }
    // Sounds and haptics recorded while opening are dropped, so the counts of six below belong to
    // the six wires.
    bench.audio->started.clear();
    bench.haptics->played.clear();
    int connected = 0;
    for (size_t g = 0; g < 2; ++g) {
        for (auto& p : w->portConnectionsGroups[g]->departurePortConnections) {
            Connect(*p);
            ++connected;
            EXPECT_TRUE(p->GetIsCompleted());
            EXPECT_TRUE(p->destinationPort->particles->ActiveSelf());
            EXPECT_EQ(w->cablesConnected, connected);
            bench.StepFor(0.2f);  // the bar moves up by one over 0.15 s
            EXPECT_NEAR(w->powerSlider->Value(), static_cast<float>(connected), 1e-3f);
        }
        EXPECT_TRUE(w->portConnectionsGroups[g]->IsCompleted());
        // The first panel alone must not hold the repair; the count goes from 0 to 1 with the last
        // wire of the second.
        EXPECT_EQ(bench.held, g == 1 ? 1 : 0) << g;
    }
    bench.Screenshot("ConnectWiresTaskWidget_held");
    EXPECT_EQ(Sparks(), 6);
    EXPECT_EQ(std::count(bench.haptics->played.begin(), bench.haptics->played.end(), haptics::HapticType::LightImpact),
              6);
    // Closing after the repair is held must neither release it nor unbind the widget.
    w->Hide(false);
    EXPECT_EQ(bench.released, 0);
    EXPECT_TRUE(w->IsBound());
}

TEST_F(ConnectWiresFixture, AWireSnapsOnlyOverItsTargetAndFallsBackElsewhere) {
    OpenAs(true);
    auto& group = *w->portConnectionsGroups[0];
    HUDDeparturePort& port = *group.departurePortConnections[0];
    HUDDestinationPort* other = nullptr;
    // Picks a destination of the same panel that belongs to another wire; with several, the last
    // one found is used.
    for (auto& d : group.destinationPortConnections)
        if (d.Get() != port.destinationPort.Get()) other = d.Get();
    HUDWire& wire = *port.departureWire;
    bench.Press(At(port));
    // The wire is moved in two steps, and the reference point is then expected 120 units right of
    // the port, where the pointer ended.
    bench.MoveTo(At(port) + Vector2{60, 0});
    bench.MoveTo(At(port) + Vector2{120, 20});
    EXPECT_TRUE(wire.wire->GetGameObject().ActiveSelf());
    EXPECT_NEAR(At(*wire.referencePoint).x, At(port).x + 120, 0.5f);
    // Over its own target the end snaps to the connection point.
    bench.MoveTo(At(*port.destinationPort) + Vector2{10, 10});
    bench.MoveTo(At(*port.destinationPort));
    EXPECT_TRUE(wire.isSnapping);
    EXPECT_NEAR(At(*wire.referencePoint).x, port.destinationPort->GetConnectionPointPosition().x, 0.5f);
    // Over another target it follows the pointer and falls back on release.
    bench.MoveTo(At(*other) + Vector2{5, 0});
    // Snapping must end here even though the pointer is on a valid port, since it belongs to
    // another wire.
    bench.MoveTo(At(*other));
    EXPECT_FALSE(wire.isSnapping);
    bench.Release(At(*other));
    EXPECT_FALSE(port.GetIsCompleted());
    EXPECT_FALSE(wire.wire->GetGameObject().ActiveSelf());
    EXPECT_EQ(w->cablesConnected, 0);
}

// Unlike the repair, the step is reported complete once and the widget hides by itself within five
// seconds.
TEST_F(ConnectWiresFixture, OpenedByATaskStepTheLastWireCompletesTheStep) {
    OpenAs(false);
    ConnectPanel(0);
    ConnectPanel(1);
    EXPECT_EQ(bench.completed, 1);
    EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 5));
}

}  // namespace
