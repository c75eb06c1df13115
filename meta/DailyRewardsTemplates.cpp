/*
 * Builds the object trees of the daily rewards screen and of one day entry, and registers each
 * builder under its template path. The builders fix names, places, colours and starting texts; the
 * screen's state is not consulted. Child names matter, because the translation calls here pick
 * labels by them.
 */
#include "meta/DailyRewardsTemplates.h"

#include "frontend/MainMenuWidget.h"
#include "meta/DailyRewardsScreen.h"
#include "ui/Layout.h"
#include "meta/MetaParts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/tweens/ScaleBreathingAnimation.h"

using engine::GameObject;
using engine::Transform;
using namespace layout;
using namespace metaparts;

namespace {

void BuildScreen(GameObject& root) {
    auto* screen = root.AddComponent<DailyRewardsScreen>();
    Transform& panel = ScreenFrame(root, *screen, "daily_rewards", {1160, 720});
    auto* grid = Child(panel, "DailyRewardsGrid");
    Position(grid, kCentre, {0, 20}, {1100, 480});
    auto* layout = grid->GetGameObject().AddComponent<ui::GridLayoutGroup>();
    // Five columns take 5 * 200 + 4 * 20 = 1080 of the grid's 1100 width, and two rows take 2 *
    // 220 + 20 = 460 of its 480 height. A third row would need 700 and overflow.
    layout->cellSize = {200, 220};
    layout->spacing = {20, 20};
    layout->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 5;
    layout->childAlignment = ui::TextAnchor::UpperCenter;
    // The close handler can outlive the screen, so it captures this reference and checks it on
    // each press instead of holding a raw pointer.
    engine::Ref<DailyRewardsScreen> self(screen);
    auto* claim = LabelButton(panel, "ClaimButton", "claim", {0, -290}, {260, 80}, kConfirm, [] {});
    auto* breathing = claim->GetGameObject().AddComponent<ScaleBreathingAnimation>();
    breathing->minValue = 0.97f;
    breathing->maxValue = 1.03f;
    breathing->beatSpeed = 0.75f;
    auto* timer = Child(panel, "ClaimTimer");
    // Shares the claim button's position, so one of the two has to be hidden while the other
    // shows. The label is a child and follows the timer's visibility.
    Position(timer, kCentre, {0, -290}, {600, 60});
    Label(timer->GetTransform(), "ClaimTimerLabel", {0, 0}, {600, 56}, 30, kInk, "");
    LabelButton(panel, "CloseButton", "close", {460, -290}, {180, 70}, kCancel, [self] {
        if (DailyRewardsScreen* s = self.Get()) LeaveMainMenuScreen(*s);
    });
    // Runs after the buttons exist, since it is given their names.
    TranslateNamed(panel, {"Title", "ClaimButton", "CloseButton"});
}

void BuildEntry(GameObject& root) {
    auto* rt = Rect(root);
    // Matches the grid's cellSize; change both together.
    Position(rt, kCentre, {0, 0}, {200, 220});
    Fill(rt, kCard);
    Group(rt);
    root.AddComponent<ui::Button>();
    Transform& t = root.GetTransform();
    Label(t, "DayLabel", {0, 88}, {190, 36}, 24, kInk, "");
    auto* image = Child(t, "EntryImage");
    Position(image, kCentre, {0, 5}, {130, 110});
    Fill(image, kWhite);
    Label(t, "QuantityLabel", {0, -70}, {190, 34}, 26, kInk, "");
    auto* tag = Child(t, "ColorTag");
    // Centred at -102 and 16 high, the strip ends at -110, flush with the bottom edge of the 220
    // high entry.
    Position(tag, kCentre, {0, -102}, {200, 16});
    Fill(tag, kWhite);
    auto* locked = Child(t, "LockedBackground");
    Stretch(locked);
    // An alpha of 0.55 dims the entry while leaving its picture and texts readable beneath.
    Fill(locked, {0.2f, 0.2f, 0.25f, 0.55f});
    Label(locked->GetTransform(), "TomorrowLabel", {0, -40}, {190, 40}, 24, kWhite, "tomorrow");
    TranslateNamed(locked->GetTransform(), {"TomorrowLabel"});
    auto* check = Child(t, "CheckMark");
    Position(check, kCentre, {60, 60}, {54, 54});
    Fill(check, kWhite)->sprite = layout::Picture("Textures/HUD/CheckMark");
    auto* vfx = Child(t, "ClaimVFX");
    Stretch(vfx);
    Fill(vfx, {1, 0.9f, 0.4f, 0.3f});
}

}  // namespace

void DailyRewardsTemplates::Register(engine::Engine& e) {
    // The two paths are checked separately, so an existing screen template does not stop the entry
    // from being registered.
    if (!e.HasTemplate(kScreen)) e.RegisterTemplate(kScreen, BuildScreen);
    if (!e.HasTemplate(DailyRewardsScreen::kEntryTemplate))
        e.RegisterTemplate(DailyRewardsScreen::kEntryTemplate, BuildEntry);
}
