// The breathing outline that marks the piece to touch next, read from the drawn frame: each game is
// brought to the moment its piece is to be touched, and the piece's own rectangle must hold the
// outline's colour along its edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "minigames/cleansolarpanel/CleanSolarPanelTaskWidget.h"
#include "minigames/cleansolarpanel/CleanSolarPanelTemplates.h"
#include "minigames/colorkeys/ChestKeysWidget.h"
#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "minigames/colorkeys/ReactorSequenceTaskWidget.h"
#include "minigames/electricbox/ElectricBoxTaskWidget.h"
#include "minigames/electricbox/ElectricBoxTemplates.h"
#include "minigames/elevator/ElevatorSendTaskWidget.h"
#include "minigames/elevator/ElevatorTemplates.h"
#include "minigames/wires/ConnectWiresTaskWidget.h"
#include "minigames/wires/WiresTemplates.h"
#include "platform/render/Material.h"
#include "platform/render/PackagedMaterials.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/pieces/UIOutline.h"
#include "ui/buttons/ButtonHighlightHelper.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
using taskbench::TaskBench;

// An image that should show its outline, and the outline's colour.
struct Outlined {
    // Names the piece in the failure trace, as in "switch 2" or "panel 1 port 0".
    std::string what;
    // Not owned: it points into the bench's scene, so it must be read before the bench that opened
    // the game goes out of scope. A null is left for the test to report.
    ui::Image* image;
    engine::Color colour;
};

// Falls back to a clear colour when the material isn't found. The test asserts on the alpha before
// it opens a game, so a missing material fails there and isn't compared with the frames.
engine::Color PackagedOutlineColour() {
    auto m = render::PackagedMaterials::Find(UIOutline::kMaterial);
    return m ? m->GetColor(UIOutline::kColor, engine::Color::Clear()) : engine::Color::Clear();
}

Vector2 At(const engine::Component& c) {
    auto p = c.GetTransform().Position();
    return {p.x, p.y};
}

render::Pixel PixelOf(engine::Color c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// Pixels of the colour inside the image's on-screen bounds, and the bounds' perimeter.
std::pair<int, int> EdgePixels(const render::Texture& frame, const ui::Image& image, engine::Color colour) {
    const auto corners = image.GetGameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
    // Takes the smallest and largest coordinate over all corners, so the order of the corners
    // doesn't matter and a rotated piece gets the upright box around it.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    // Rounds outwards so that a partly covered pixel at the border is counted: edges at 10.4 and
    // 20.2 give columns 10 to 21.
    const testsupport::ScreenRegion r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                                      static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
    // The share is a fraction of the whole box and is turned back into a count below. In a box of
    // 100 by 50 a share of 0.08 is 400 of 5000 pixels, against a perimeter of 300.
    const float share = testsupport::ShareOf(frame, r, PixelOf(colour), 12);
    const int area = (r.x1 - r.x0) * (r.y1 - r.y0);
    return {static_cast<int>(std::lround(share * static_cast<float>(area))), 2 * ((r.x1 - r.x0) + (r.y1 - r.y0))};
}

// Brings a freshly opened game to the moment its piece is to be touched; the pieces to look at.
using Drive = std::function<std::vector<Outlined>(TaskBench&)>;

// One row of the table: the game's name, which also names its screenshot, the templates the bench
// needs before the widget can open, and the steps that lead to the piece.
struct Cue {
    const char* game;
    std::function<void(engine::Engine&)> templates;
    Drive drive;
};

// Seeds before opening, so random draws made while the box is set up repeat from run to run.
// Returns null after recording a failure, because ASSERT can't be used in a function that returns
// a value; callers must check the result.
ElectricBoxTaskWidget* OpenBreakerBox(TaskBench& bench) {
    bench.e.GetRandom().Seed(3);
    auto* w = bench.Open<ElectricBoxTaskWidget>("ElectricBoxTaskWidget");
    EXPECT_NE(w, nullptr);
    if (w) bench.StepFor(0.5f);
    return w;
}

std::vector<Outlined> BreakerSwitches(TaskBench& bench) {
    std::vector<Outlined> out;
    auto* w = OpenBreakerBox(bench);
    if (!w) return out;
    // Lists just the switches that can be flipped now, keeping each one's index in the full list
    // so that a failure names the right switch.
    for (size_t i = 0; i < w->switches.size(); ++i)
        if (auto* sw = w->switches[i].Get(); sw && sw->interactuable)
            out.push_back({"switch " + std::to_string(i), sw->stateImage.Get(), PackagedOutlineColour()});
    EXPECT_FALSE(out.empty()) << "a switch to flip";
    return out;
}

std::vector<Outlined> BreakerLever(TaskBench& bench) {
    auto* w = OpenBreakerBox(bench);
    if (!w) return {};
    // Clicks just the switches that differ from the pattern, since a click on a matching one would
    // spoil it. If switches 0 and 2 match and 1 doesn't, only 1 is clicked.
    for (size_t i = 0; i < w->switches.size(); ++i) {
        auto* sw = w->switches[i].Get();
        if (sw->state != w->switchesPattern[i])
            bench.Click(TaskBench::CentreOf(*sw->GetGameObject().GetComponent<ui::RectTransform>()));
    }
    // Gives the widget a frame to act on the last click before the lever is read.
    bench.Step();
    EXPECT_TRUE(w->lever->canDrag);
    return {{"lever", w->lever->leverImage.Get(), PackagedOutlineColour()}};
}

// Shared start of both elevator cues: it leaves the game waiting for the lid to be closed, with
// the toy already dropped. The state check shows that the drop was accepted, so a missed drag is
// reported here and not just as a missing outline.
ElevatorSendTaskWidget* OpenElevatorWithToyInside(TaskBench& bench) {
    auto* w = bench.Open<ElevatorSendTaskWidget>("ElevatorSendTaskWidget");
    EXPECT_NE(w, nullptr);
    if (!w) return nullptr;
    bench.StepFor(0.5f);
    bench.Drag(bench.CentreOf("Toy"), bench.CentreOf("DropZone"), 12);
    EXPECT_EQ(w->currentState, ElevatorSendTaskWidget::ElevatorTaskState::ClosingDoor);
    return w;
}

std::vector<Outlined> ElevatorLid(TaskBench& bench) {
    auto* w = OpenElevatorWithToyInside(bench);
    if (!w) return {};
    return {{"lid", w->doorRenderer.Get(), PackagedOutlineColour()}};
}

std::vector<Outlined> ElevatorButton(TaskBench& bench) {
    auto* w = OpenElevatorWithToyInside(bench);
    if (!w) return {};
    const Vector2 lid = bench.CentreOf("ElevatorDoor");
    // The end point is relative to the lid's centre: a lid at (400, 500) is dragged to (400, 320).
    // The lid must be dragged before the button is read, as the button is the piece of the
    // following stage.
    bench.Drag(lid, lid + Vector2{0, -180}, 9);
    bench.StepFor(1);
    EXPECT_TRUE(w->elevatorButton->interactable);
    return {{"button", w->elevatorButton->GetGameObject().GetComponent<ui::Image>(), PackagedOutlineColour()}};
}

ChestKeysWidget* OpenChest(TaskBench& bench) {
    bench.e.GetRandom().Seed(11);
    auto* w = bench.Open<ChestKeysWidget>("ChestKeysWidget");
    EXPECT_NE(w, nullptr);
    if (w) bench.StepFor(0.5f);
    return w;
}

std::vector<Outlined> ChestLocks(TaskBench& bench) {
    std::vector<Outlined> out;
    auto* w = OpenChest(bench);
    if (!w) return out;
    // Holds the colours as tuples because a set needs an ordering. Alpha is left out, so two locks
    // that differ in alpha alone count as one colour and fail the check for three.
    std::set<std::tuple<float, float, float>> colours;
    for (auto& slot : w->keySlots) {
        // The cast to a reference throws if a slot is of another type, which fails the test
        // instead of passing on a null lock.
        auto& lock = dynamic_cast<HUDChestLock&>(*slot);
        // A lock is outlined in its own colour, not in the packaged material's.
        out.push_back({"lock " + std::to_string(lock.GetId()), lock.lockRenderer.Get(), lock.GetColor()});
        colours.insert({lock.GetColor().r, lock.GetColor().g, lock.GetColor().b});
    }
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(colours.size(), 3u) << "each lock has its own colour";
    return out;
}

std::vector<Outlined> Garlic(TaskBench& bench) {
    auto* w = OpenChest(bench);
    if (!w) return {};
    // Pairs keys and slots by id, not by index, so the drags are right whatever order the two
    // lists are in. Every key must reach its slot, or the chest doesn't get to the Open state
    // checked below.
    for (auto& k : w->keys)
        for (auto& s : w->keySlots)
            if (s->GetId() == k->GetId()) bench.Drag(At(*k), At(*s), 12);
    bench.StepFor(0.5f);
    EXPECT_EQ(w->currentState, ChestKeysState::Open);
    return {{"garlic", w->garlic->highLight.Get(), PackagedOutlineColour()}};
}

std::vector<Outlined> ReactorCables(TaskBench& bench) {
    bench.e.GetRandom().Seed(3);
    auto* w = bench.Open<ReactorSequenceTaskWidget>("ReactorSequenceTaskWidget");
    EXPECT_NE(w, nullptr);
    if (!w) return {};
    // The keys are dragged only after the tray's sequence has ended. A second wait follows the
    // last key, and only then are the cables expected to accept touches.
    EXPECT_TRUE(bench.StepUntil([&] { return !w->traySequence; }, 5));
    for (auto& k : w->keys)
        for (auto& s : w->keySlots)
            if (s->GetId() == k->GetId()) bench.Drag(At(*k), At(*s), 12);
    EXPECT_TRUE(bench.StepUntil([&] { return !w->traySequence; }, 5));
    std::vector<Outlined> out;
    for (size_t i = 0; i < w->cables.size(); ++i) {
        EXPECT_TRUE(w->cables[i]->isInteractuable);
        out.push_back({"cable " + std::to_string(i), w->cables[i]->cableImage.Get(), PackagedOutlineColour()});
    }
    return out;
}

std::vector<Outlined> WireLeftPorts(TaskBench& bench) {
    bench.e.GetRandom().Seed(9);
    auto* w = bench.OpenRepair<ConnectWiresTaskWidget>("ConnectWiresTaskWidget");
    EXPECT_NE(w, nullptr);
    if (!w) return {};
    bench.StepFor(0.5f);
    std::vector<Outlined> out;
    for (size_t g = 0; g < w->portConnectionsGroups.size(); ++g)
        for (size_t i = 0; i < w->portConnectionsGroups[g]->departurePortConnections.size(); ++i) {
            auto& port = *w->portConnectionsGroups[g]->departurePortConnections[i];
            out.push_back({"panel " + std::to_string(g) + " port " + std::to_string(i), port.cablePortImage.Get(),
                           PackagedOutlineColour()});
        }
    // The total over all panels. A port missing from the lists would otherwise go unnoticed, as
    // the test only looks at the images it is handed.
    EXPECT_EQ(out.size(), 6u);
    return out;
}

// The solar panel's clean button, once the cable is in its socket: its highlight helper's border.
std::vector<Outlined> CleanButton(TaskBench& bench) {
    auto* w = bench.Open<CleanSolarPanelTaskWidget>("CleanSolarPanelTaskWidget");
    EXPECT_NE(w, nullptr);
    // An empty list isn't a silent skip: the test asserts that each drive returns at least one
    // piece.
    if (!w || !w->cleanerButton) return {};
    bench.Step();
    bench.Drag(bench.CentreOf("Cable"), bench.CentreOf("Socket"), 15);
    bench.StepFor(1.1f);
    EXPECT_TRUE(w->canClean);
    engine::GameObject& button = w->cleanerButton->GetGameObject();
    auto* helper = button.GetComponent<ButtonHighlightHelper>();
    EXPECT_NE(helper, nullptr);
    if (!helper) return {};
    // The expected colour comes from the button's own helper, so the check follows whatever colour
    // that helper is set to.
    return {{"clean button", button.GetComponent<ui::Image>(), helper->highlightColor}};
}

TEST(OutlineCue, ThePieceToTouchNextShowsItsOutline) {
    ASSERT_GT(PackagedOutlineColour().a, 0) << "the packaged outline material has a colour";
    // Games with two cues have two rows, because each piece is to be touched at a different stage
    // and one frame can show only one of them.
    const Cue cues[] = {
        {"breaker box switches", ElectricBoxTemplates::Register, BreakerSwitches},
        {"breaker box lever", ElectricBoxTemplates::Register, BreakerLever},
        {"elevator lid", ElevatorTemplates::Register, ElevatorLid},
        {"elevator button", ElevatorTemplates::Register, ElevatorButton},
        {"chest locks", ColorKeysTemplates::Register, ChestLocks},
        {"chest garlic", ColorKeysTemplates::Register, Garlic},
        {"reactor cables", ColorKeysTemplates::Register, ReactorCables},
        {"wire left ports", WiresTemplates::Register, WireLeftPorts},
        {"solar panel clean button", CleanSolarPanelTemplates::Register, CleanButton},
    };
    // Each cue gets a fresh bench, so no state is carried from one game to the next. The drive
    // must run before the frame is taken. A failed ASSERT ends the whole test, while a thin
    // outline only fails its EXPECT and lets the remaining pieces be checked.
    for (const Cue& cue : cues) {
        SCOPED_TRACE(cue.game);
        TaskBench bench{cue.templates};
        const std::vector<Outlined> pieces = cue.drive(bench);
        ASSERT_FALSE(pieces.empty());
        // Spaces become underscores, so "elevator lid" is saved as OutlineCue_elevator_lid.png.
        std::string png = std::string("OutlineCue_") + cue.game;
        std::replace(png.begin(), png.end(), ' ', '_');
        const render::Texture& frame =
            testsupport::Frame(bench.e, (taskbench::ScreenshotDir() / (png + ".png")).string());
        for (const Outlined& piece : pieces) {
            SCOPED_TRACE(piece.what);
            ASSERT_NE(piece.image, nullptr);
            ASSERT_TRUE(piece.image->GetGameObject().ActiveInHierarchy());
            // A band along the edge at least a pixel deep all round.
            const auto [hits, perimeter] = EdgePixels(frame, *piece.image, piece.colour);
            // For a box of 100 by 50 this asks for 300 pixels; a bare one-pixel ring has 296, as
            // the corners are shared.
            EXPECT_GE(hits, perimeter) << hits << " outline pixels along a perimeter of " << perimeter;
        }
    }
}

}  // namespace
