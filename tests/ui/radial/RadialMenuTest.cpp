/*
 * Checks a radial menu from the direction of the pointer to the chosen slice, first with scripted
 * touches and then with mouse and key events sent through the window. A test shows the menu, which
 * centres it, then places input relative to that centre and steps a frame so that the menu reads
 * it. Lifting or clicking outside the dead zone chooses a slice and hides the menu; the dead zone,
 * Escape, a click outside or a loss of focus hides it without a choice. The fixture's menu records
 * its choices, so a test can tell these two endings apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/radial/RadialLayoutGroup.h"
#include "ui/radial/RadialMenu.h"
#include "ui/radial/RadialMenuEntry.h"
#include "tests/support/WindowInputKit.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

class RecordingMenu : public RadialMenu {
public:
    std::vector<int> chosen;
    void OnSelectEntry() override {
        // The index is stored before the base handler runs, so nothing that handler does to the
        // menu can change what is recorded.
        chosen.push_back(currentEntryIndex);
        RadialMenu::OnSelectEntry();
    }
};

float AngleDiff(float a, float b) {
    // fmod leaves a difference between -360 and 360, and the two corrections fold it into -180 to
    // 180, so equal directions compare as equal however they are written. For 325 and -35 the
    // difference is 360, which becomes 0; for 359 and 0 it becomes -1, so the result is 1.
    float d = std::fmod(a - b, 360.0f);
    if (d < -180) d += 360;
    if (d > 180) d -= 360;
    return std::fabs(d);
}

struct RadialMenuTest : ::testing::Test {
    engine::Engine e;
    input::ScriptedInput touch{input::Input::Current()};
    RecordingMenu* menu = nullptr;
    std::vector<RadialMenuEntry*> slices;
    std::shared_ptr<render::Sprite> normal = std::make_shared<render::Sprite>();
    std::shared_ptr<render::Sprite> highlight = std::make_shared<render::Sprite>();
    const Color normalColor{0.2f, 0.3f, 0.4f, 1.0f};

    void SetUp() override {
        input::InputSystem::Install(e);
        // The height sets the dead zone that the tests rely on: 1080 / 25 = 43.2, cut to 43
        // pixels.
        input::Input::Current().SetScreenSize(1920, 1080);
        e.Build([&] {
            GameObject* root = e.CreateObject("Canvas");
            root->AddComponent<ui::RectTransform>();
            root->AddComponent<ui::Canvas>();
            GameObject* m = GameObject::Create("Menu", &root->GetTransform());
            m->AddComponent<ui::RectTransform>();
            m->AddComponent<ui::CanvasGroup>();
            m->AddComponent<RadialLayoutGroup>()->startAngle = 10.0f;
            menu = m->AddComponent<RecordingMenu>();
            for (int i = 0; i < 8; ++i) {
                GameObject* s = GameObject::Create("Slice", &m->GetTransform());
                s->AddComponent<ui::RectTransform>();
                auto* img = s->AddComponent<ui::Image>();
                img->sprite = normal;
                img->SetColor(normalColor);
                GameObject* icon = GameObject::Create("Icon", &s->GetTransform());
                icon->AddComponent<ui::RectTransform>();
                icon->AddComponent<ui::Image>();
                // Neither the icon nor the background is assigned here; the entry finds both
                // itself, from the child and the image created above.
                auto* slice = s->AddComponent<RadialMenuEntry>();
                slice->highlightBackground = highlight;
                slice->highlightBackgroundColor = Color::Red();
                slices.push_back(slice);
            }
        });
        // The first step lets the menu collect its entries and hide itself, which is the state the
        // tests start from.
        e.Step(0.02f);
    }
    void Frame() { e.Step(0.02f); }
    // Adding 0.5 rounds to the nearest frame, since a float quotient such as 0.3 / 0.02 may come
    // out just below 15 and would otherwise lose a frame.
    void Run(float seconds) { e.StepFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }
    // Input positions are measured from the centre the menu itself uses, so the offset passed in
    // is the direction the menu works out.
    Vector2 At(Vector2 direction) const { return menu->initialMousePosition + direction; }
    std::vector<bool> Hovers() const {
        std::vector<bool> out;
        for (auto* s : slices) out.push_back(s->IsHover());
        return out;
    }
};

TEST(RadialMenuIndex, DirectionToSlice) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector2 dir;
        int count;
        float deadZone;
        int index;
    };
    // With eight slices a sector is 45 degrees wide and centred on its direction, so slice 0 spans
    // -22.5 to 22.5 degrees. (100, -30) lies at about -16.7 degrees and stays in slice 0, while
    // (100, -50) at about -26.6 falls into slice 7. A length equal to the dead zone counts as
    // outside it, as (43, 0) shows. No slices or a NaN direction give -1.
    const Case cases[] = {
        {{40, 0}, 8, 43, -1},  {{100, 0}, 8, 43, 0},    {{0, 100}, 8, 43, 2},   {{0, -100}, 8, 43, 6},
        {{-100, 0}, 8, 43, 4}, {{100, -30}, 8, 43, 0},  {{100, -50}, 8, 43, 7}, {{43, 0}, 8, 43, 0},
        {{100, 0}, 0, 43, -1}, {{nan, 100}, 8, 43, -1}, {{0, -100}, 3, 0, 2},   {{0, 0}, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dir.x << "," << c.dir.y << " of " << c.count);
        EXPECT_EQ(RadialMenu::EntryIndexFor(c.dir, c.count, c.deadZone), c.index);
    }
    float angle = -1;
    RadialMenu::EntryIndexFor({0, -100}, 8, 43, &angle);
    // The reported angle includes the half-sector shift: straight down is 270 degrees, plus 22.5
    // makes 292.5, and 292.5 / 45 = 6.5 gives slice 6.
    EXPECT_NEAR(angle, 292.5f, 1e-3f);
}

TEST_F(RadialMenuTest, StartsHiddenAndShowCentresHidesCursorAndClearsHighlight) {
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    ASSERT_EQ(menu->Entries().size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(slices[static_cast<size_t>(i)]->Index(), i);

    menu->Show(true);
    EXPECT_FALSE(input::Input::Current().CursorVisible());
    touch.TouchDown(0, At({0, 100}));
    Frame();
    EXPECT_EQ(menu->CurrentEntryIndex(), 2);
    EXPECT_EQ(Hovers(), (std::vector<bool>{false, false, true, false, false, false, false, false}));

    menu->Show(true);  // already shown: recentred, highlight cleared
    EXPECT_EQ(menu->CurrentEntryIndex(), -1);
    EXPECT_EQ(Hovers(), std::vector<bool>(8, false));
    // The release works out its direction again, so slice 2 is chosen although the second Show had
    // just cleared the highlight.
    touch.TouchUp(0, At({0, 100}));
    Frame();
    EXPECT_EQ(menu->chosen, (std::vector<int>{2}));
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_TRUE(input::Input::Current().CursorVisible());
}

TEST_F(RadialMenuTest, DeadZoneIsScreenHeightOverTwentyFiveInWholePixels) {
    menu->Show(true);
    touch.TouchDown(0, At({42.9f, 0}));
    Frame();
    EXPECT_EQ(menu->CurrentEntryIndex(), -1);
    touch.TouchMove(0, At({43.1f, 0}));  // outside 43, inside 43.2
    Frame();
    EXPECT_EQ(menu->CurrentEntryIndex(), 0);
    // (10, 10) is about 14 pixels from the centre, so going back into the dead zone removes a
    // highlight that was already set.
    touch.TouchMove(0, At({10, 10}));
    Frame();
    EXPECT_EQ(menu->CurrentEntryIndex(), -1);
    EXPECT_EQ(Hovers(), std::vector<bool>(8, false));
    touch.TouchUp(0, At({10, 10}));
    Frame();
    EXPECT_TRUE(menu->chosen.empty());  // closed without a choice
    EXPECT_FALSE(menu->IsVisible());
}

TEST_F(RadialMenuTest, SecondFingerFollowsFirstAndLiftingChoosesOnlyWhenAlone) {
    menu->Show(true);
    // Both fingers land in the same frame, and the highlight follows the first one, straight down
    // to slice 6, not the second one pointing at slice 0.
    touch.TouchDown(0, At({0, -100}));
    touch.TouchDown(1, At({100, 0}));
    Frame();
    EXPECT_EQ(menu->CurrentEntryIndex(), 6);
    // Lifting the second finger while the first is still down neither chooses nor closes.
    touch.TouchUp(1, At({100, 0}));
    Frame();
    EXPECT_TRUE(menu->chosen.empty());
    EXPECT_TRUE(menu->IsVisible());
    touch.TouchUp(0, At({0, -100}));
    Frame();
    EXPECT_EQ(menu->chosen, (std::vector<int>{6}));
}

TEST_F(RadialMenuTest, FocusLossClosesWithoutChoice) {
    menu->Show(true);
    touch.TouchDown(0, At({100, 0}));
    Frame();
    // The menu closes inside this call; no frame is stepped before the checks.
    e.FocusLost();
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_TRUE(input::Input::Current().CursorVisible());
    EXPECT_TRUE(menu->chosen.empty());
}

TEST_F(RadialMenuTest, SlicesTurnToTheirSectorWithUprightIcons) {
    menu->Show(true);
    Frame();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        RadialMenuEntry* s = slices[static_cast<size_t>(i)];
        // The layout starts at 10 degrees and adds 45 per slice, less one sector, so slice 0
        // stands at -35 and slice 1 at 10. Euler angles may report -35 as 325, hence the
        // comparison through AngleDiff. The icon undoes its slice's turn and stays at 0.
        const float expected = 10.0f + 45.0f * static_cast<float>(i) - 45.0f;
        EXPECT_LT(AngleDiff(s->GetTransform().EulerAngles().z, expected), 1e-2f);
        ASSERT_NE(s->icon.Get(), nullptr);
        EXPECT_LT(AngleDiff(s->icon->GetTransform().EulerAngles().z, 0.0f), 1e-2f);
    }
}

TEST_F(RadialMenuTest, HoverLookAndChoiceAnimation) {
    menu->Show(true);
    RadialMenuEntry* s = slices[0];
    touch.TouchDown(0, At({100, 0}));
    Frame();
    Frame();
    // 0.3 s is enough for the hover scale to settle at 1.05.
    Run(0.3f);
    EXPECT_TRUE(s->isScaleSetup);
    EXPECT_NEAR(s->GetTransform().LocalScale().x, 1.05f, 1e-4f);
    EXPECT_EQ(s->background->sprite, highlight);
    EXPECT_EQ(s->background->GetColor(), Color::Red());

    touch.TouchMove(0, At({0, 100}));  // leaves slice 0: colour back, highlight sprite kept
    Frame();
    Run(0.3f);
    EXPECT_NEAR(s->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(s->background->GetColor(), normalColor);
    EXPECT_EQ(s->background->sprite, highlight);

    RadialMenuEntry* chosen = slices[2];
    touch.TouchUp(0, At({0, 100}));
    Frame();
    // The sequence pointer is set while the choice animation runs and is null again once it has
    // ended.
    ASSERT_NE(chosen->selectedSequence, nullptr);
    // About 0.16 s in, the slice is near its smallest scale of 0.9. The wider tolerance allows for
    // frames that do not land exactly on that point.
    Run(0.16f);
    EXPECT_NEAR(chosen->GetTransform().LocalScale().x, 0.9f, 0.01f);
    Run(0.3f);
    EXPECT_EQ(chosen->selectedSequence, nullptr);
    EXPECT_FALSE(chosen->IsHover());
    EXPECT_NEAR(chosen->GetTransform().LocalScale().x, 1.0f, 1e-4f);

    menu->Show(true);  // enabled again: default sprite back
    EXPECT_EQ(s->background->sprite, normal);
}

// The mouse, through the window's events: the pointer's direction highlights, a click chooses,
// the click that opened the menu does not, Escape and a click outside the circle close it.
struct RadialMenuMouseTest : RadialMenuTest {
    std::unique_ptr<testsupport::WindowInputKit> kit;
    void SetUp() override {
        // The base SetUp installs the input system and builds the menu, so it has to run before
        // the window kit is created and the menu is resized.
        RadialMenuTest::SetUp();
        kit = std::make_unique<testsupport::WindowInputKit>(e);
        ASSERT_TRUE(kit->Ready());
        // The size decides what counts as outside: 400 across gives a radius of 200, so offsets of
        // 150 are on the menu, and (0, 300) and (-350, -50) are off it.
        menu->GetRectTransform()->SetSizeDelta({400, 400});
    }
};

TEST_F(RadialMenuMouseTest, PointerDirectionHighlightsAndAClickChooses) {
    kit->Move(At({0, -150}));
    kit->Down(At({0, -150}));
    kit->Frame();
    menu->Show(true);  // opened while the button was held
    kit->Up(At({0, -150}));
    kit->Frame();
    EXPECT_TRUE(menu->IsVisible()) << "the release of a press from before it opened chooses nothing";
    EXPECT_FALSE(input::Input::Current().CursorVisible());
    kit->Move(At({0, 150}));
    kit->Frame();
    EXPECT_EQ(menu->CurrentEntryIndex(), 2);
    EXPECT_EQ(Hovers(), (std::vector<bool>{false, false, true, false, false, false, false, false}));
    // The click is judged by its own position, so slice 0 is chosen although slice 2 was
    // highlighted just before.
    kit->Click(At({150, 0}));
    EXPECT_EQ(menu->chosen, (std::vector<int>{0}));
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_TRUE(input::Input::Current().CursorVisible());
}

TEST_F(RadialMenuMouseTest, DeadZoneEscapeAndAClickOutsideCloseWithoutAChoice) {
    struct Case {
        const char* what;
        std::function<void(RadialMenuMouseTest&)> act;
    };
    const Case cases[] = {
        {"dead zone",
         [](RadialMenuMouseTest& t) {
             t.kit->Click(t.At({10, 10}));
         }},
        {"escape",
         [](RadialMenuMouseTest& t) {
             // The pointer is moved onto slice 0 first, so Escape has to close the menu without
             // choosing even though a slice is under the pointer.
             t.kit->Move(t.At({150, 0}));
             t.kit->Tap("Escape");
         }},
        {"outside",
         [](RadialMenuMouseTest& t) {
             t.kit->Click(t.At({0, 300}));
         }},
        {"slow click outside",
         [](RadialMenuMouseTest& t) {
             t.kit->SlowClick(t.At({-350, -50}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has closed the menu, so it is shown again here. The list of choices is
        // not reset between cases, so one wrong choice would also fail the cases after it.
        menu->Show(true);
        kit->Frame();
        c.act(*this);
        EXPECT_FALSE(menu->IsVisible());
        EXPECT_TRUE(menu->chosen.empty());
        EXPECT_TRUE(input::Input::Current().CursorVisible());
    }
}

}  // namespace
