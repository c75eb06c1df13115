/*
 * Builds the fishing part of the match HUD as children of the transform it is given, one function
 * for each piece. Most pieces follow the same path: place a named rectangle, paint flat fills and
 * labels, then attach the component that drives them through Grouped. The ranking and quest panels
 * share one folding setup for their lists. Build fixes the order, which matters for the tutorial,
 * because it finds the fishing button by name and so has to come after it.
 */
#include "fishing/FishingHudTemplates.h"

#include "fishing/FishingArrow.h"
#include "fishing/FishingModeHints.h"
#include "fishing/HUDFishingData.h"
#include "fishing/HUDFishingLeaderboard.h"
#include "fishing/HUDFishingMinigame.h"
#include "fishing/HUDFishingQuests.h"
#include "frontend/HUDNotifications.h"
#include "frontend/MainMenuLayout.h"
#include "fishing/HUDFishingStrengthMeter.h"
#include "fishing/HUDUseFishingButton.h"
#include "ui/Layout.h"
#include "hud/HintStepHowToFish.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/tweens/CanvasGroupFader.h"
#include "ui/tweens/ScaleAnimation.h"
#include "ui/buttons/ButtonHoldHelper.h"

using engine::Color;
using engine::Transform;
using namespace layout;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kTrack{0.08f, 0.12f, 0.2f, 0.9f};

// Makes an image whose visible part is cut horizontally by its fill amount, from 0 for empty to 1
// for full, while the rectangle keeps its size. The image is returned so a caller can set the
// starting amount.
ui::Image* HorizontalFill(ui::RectTransform* rt, Color c) {
    ui::Image* img = Fill(rt, c);
    img->type = ui::Image::Type::Filled;
    img->fillMethod = ui::Image::FillMethod::Horizontal;
    img->raycastTarget = false;
    return img;
}

// The scale and fade a panel's list folds and unfolds with, played by the panel.
void Foldable(ui::RectTransform* list) {
    // Scale and fade both last 0.25 seconds so they finish together; change one duration and the
    // other should follow. Neither loops or plays on enable, so switching the list on doesn't
    // start a fold by itself.
    list->GetGameObject().AddComponent<ui::CanvasGroup>();
    auto* scale = list->GetGameObject().AddComponent<ScaleAnimation>();
    scale->playOnEnable = false;
    scale->loop = false;
    scale->duration = 0.25f;
    scale->SetEase(tween::Ease::OutCubic);
    auto* fader = list->GetGameObject().AddComponent<CanvasGroupFader>();
    fader->playOnEnable = false;
    fader->loop = false;
    fader->duration = 0.25f;
}

void BuildButton(Transform& hud) {
    // Anchored to the bottom right corner. Half of 170 is 85, so an offset of 110 leaves a margin
    // of 25 to both screen edges.
    auto* rt = Place(hud, "HUDUseFishingButton", {1, 0}, {-110, 110}, {170, 170});
    Fill(rt, {0.15f, 0.55f, 0.75f, 1});
    rt->GetGameObject().AddComponent<ui::Button>();
    rt->GetGameObject().AddComponent<ButtonHoldHelper>();
    // The rod's fill is fully transparent, so only its "CAST" label shows. Hook below uses the
    // same rectangle with a solid fill, the two being alternative faces of one button.
    auto* rod = Place(rt->GetTransform(), "Rod", {0.5f, 0.5f}, {0, 0}, {120, 120});
    Fill(rod, {0, 0, 0, 0})->raycastTarget = false;
    Label(rod->GetTransform(), "RodLabel", {0, 0}, {120, 60}, 30, kWhite, "CAST");
    auto* hook = Place(rt->GetTransform(), "Hook", {0.5f, 0.5f}, {0, 0}, {120, 120});
    Fill(hook, {0.95f, 0.75f, 0.2f, 1})->raycastTarget = false;
    Label(hook->GetTransform(), "HookLabel", {0, 0}, {120, 60}, 30, kWhite, "HOOK");
    Label(rt->GetTransform(), "HotKey", {0, -70}, {60, 26}, 18, kWhite, "F");
    // Steps back while a map object (the fish shop's counters) is in reach, so a press there
    // uses the object instead of casting onto the floor.
    Grouped<HUDUseFishingButton>(rt)->interactableType = InteractableType::MapInteraction;
}

void BuildStrengthMeter(Transform& hud) {
    auto* rt = Place(hud, "HUDFishingStrengthMeter", {0.5f, 0}, {0, 260}, {360, 34});
    Fill(rt, kTrack)->raycastTarget = false;
    auto* bar = Place(rt->GetTransform(), "StrengthBar", {0.5f, 0.5f}, {0, 0}, {350, 24});
    // Starts empty, so no strength shows before the first cast.
    HorizontalFill(bar, {0.98f, 0.8f, 0.2f, 1})->SetFillAmount(0);
    Grouped<HUDFishingStrengthMeter>(rt);
}

void BuildMinigame(Transform& hud) {
    auto* rt = Place(hud, "HUDFishingMinigame", {0.5f, 0}, {0, 330}, {600, 110});
    Fill(rt, {0, 0, 0, 0})->raycastTarget = false;
    auto* track = Place(rt->GetTransform(), "SafeZoneMask", {0.5f, 1}, {0, -30}, {600, 60});
    Fill(track, kTrack)->raycastTarget = false;
    // Anchor and pivot are both at the left edge, so the x position is the zone's left side and
    // the width grows to the right. A zone of ratio 0.25 is 150 wide on the 600 track.
    auto* zone = Child(track->GetTransform(), "SafeZone");
    zone->SetAnchors({0, 0.5f}, {0, 0.5f});
    zone->SetPivot({0, 0.5f});
    zone->SetSizeDelta({600, 56});  // a zone of width ratio 1 spans the track
    Fill(zone, HUDFishingMinigame::INSIDE_COLOR)->raycastTarget = false;
    // A child of the root, not of the track. Both are 600 wide with the same left edge, so an x
    // offset means the same place in either. At 64 high it hangs 4 below the 60 high track.
    auto* bar = Child(rt->GetTransform(), "CurrentBar");
    bar->SetAnchors({0, 1}, {0, 1});
    bar->SetPivot({0, 1});
    bar->SetSizeDelta({8, 64});
    Fill(bar, kWhite)->raycastTarget = false;
    auto* progress = Place(rt->GetTransform(), "ProgressBar", {0.5f, 0}, {0, 18}, {600, 24});
    Fill(progress, kTrack)->raycastTarget = false;
    // This fill is transparent and only its child ProgressFillMaskable has a visible colour. Both
    // are horizontal fills stretched over the bar.
    auto* fill = Child(progress->GetTransform(), "ProgressFill");
    Stretch(fill);
    HorizontalFill(fill, {0, 0, 0, 0});
    auto* tint = Child(fill->GetTransform(), "ProgressFillMaskable");
    Stretch(tint);
    HorizontalFill(tint, HUDFishingMinigame::INSIDE_COLOR);
    auto* game = Grouped<HUDFishingMinigame>(rt);
    // Red at 0, yellow at 0.5 and green at 1. Keys are listed in ascending order of position.
    game->colorGradient.keys = {
        {0, {0.9f, 0.2f, 0.15f, 1}}, {0.5f, {0.98f, 0.8f, 0.2f, 1}}, {1, {0.15f, 0.85f, 0.35f, 1}}};
}

void BuildFishingData(Transform& hud) {
    auto* rt = Place(hud, "HUDFishingData", {0, 1}, {180, -150}, {300, 90});
    Fill(rt, kTrack)->raycastTarget = false;
    Label(rt->GetTransform(), "CreditsLabel", {40, 22}, {200, 36}, 28, {0.98f, 0.85f, 0.3f, 1}, "0");
    Label(rt->GetTransform(), "CreditsIcon", {-110, 22}, {60, 36}, 22, kWhite, "FC");
    Label(rt->GetTransform(), "LevelLabel", {-100, -22}, {90, 30}, 22, kWhite, "Lv 1");
    auto* bar = Place(rt->GetTransform(), "LevelBar", {0.5f, 0.5f}, {45, -22}, {190, 18});
    Fill(bar, {0, 0, 0, 0.6f})->raycastTarget = false;
    // Unlike the reel's progress this is a plain image, so it grows by width from its left edge
    // and starts at 0. Inset by 1 in a bar of 190 by 18, a full fill is 188 wide.
    auto* fill = Child(bar->GetTransform(), "ProgressFill");
    fill->SetAnchors({0, 0.5f}, {0, 0.5f});
    fill->SetPivot({0, 0.5f});
    fill->SetAnchoredPosition({1, 0});
    fill->SetSizeDelta({0, 16});
    Fill(fill, {0.32f, 0.79f, 1, 1})->raycastTarget = false;
    Grouped<HUDFishingData>(rt);
}

void BuildLeaderboard(Transform& hud) {
    // Reaches from 150 to 450 below the top of the screen. The quest panel begins at 470 in the
    // same column, so a taller ranking would run into it.
    auto* rt = Place(hud, "HUDFishingLeaderboard", {1, 1}, {-170, -300}, {280, 300});
    auto* button = Place(rt->GetTransform(), "DisplayLeaderboardButton", {0.5f, 1}, {0, -20}, {280, 40});
    CaptionButton(button, {0.12f, 0.3f, 0.45f, 1}, "RANKING", 20);
    auto* arrow = Place(button->GetTransform(), "DisplayLeaderboardArrow", {1, 0.5f}, {-20, 0}, {20, 20});
    ui::Image* arrowImage = Fill(arrow, kWhite);
    arrowImage->raycastTarget = false;
    // The arrow's look comes from the helper the quest panel also uses, which keeps both fold
    // buttons alike.
    fishingarrow::Show(*arrowImage);
    auto* list = Place(rt->GetTransform(), "LeaderboardContainer", {0.5f, 1}, {0, -150}, {270, 220});
    // The pivot moves to the top edge so the list scales towards its button when folding. That
    // changes what the position refers to, so it is set again: the list's top is now at -42, just
    // under the button that ends at -40.
    list->SetPivot({0.5f, 1});
    list->SetAnchoredPosition({0, -42});
    Foldable(list);
    // Centred 26 to the left of the panel's edge and 40 wide, so it stands outside the panel,
    // beside the title button.
    auto* all = Place(rt->GetTransform(), "LeaderboardPopupButton", {0, 1}, {-26, -20}, {40, 40});
    CaptionButton(all, {0.95f, 0.7f, 0.15f, 1}, "+", 24);
    auto* layout = list->GetGameObject().AddComponent<ui::VerticalLayoutGroup>();
    layout->spacing = 4;
    Grouped<HUDFishingLeaderboard>(rt);
}

// "FishingQuestsButton" (badge "QuestNotification", dot "QuestProgressAlert"), the fold button
// "FishingQuestsDisplay" with its "ArrowIcon", and the "QuestsContainer" of the rows.
void BuildQuests(Transform& hud) {
    // The right column, under the ranking: the lobby's players list holds the left one.
    auto* rt = Place(hud, "HUDFishingQuests", {1, 1}, {-190, -680}, {340, 420});
    auto* button = Place(rt->GetTransform(), "FishingQuestsButton", {0, 1}, {40, -40}, {70, 70});
    CaptionButton(button, {0.55f, 0.35f, 0.75f, 1}, "Q", 30);
    // The badge comes from the main menu's builder and is renamed at once, so a search for the
    // quest badge has its own name to look for.
    auto* badge = MainMenuLayout::BuildBadge(button->GetTransform());
    badge->GetGameObject().SetName("QuestNotification");
    auto* alert = Place(button->GetTransform(), "QuestProgressAlert", {0, 1}, {6, -6}, {18, 18});
    Fill(alert, {0.95f, 0.25f, 0.25f, 1})->raycastTarget = false;
    // The alert dot is off until there is progress to point out.
    alert->GetGameObject().SetActive(false);
    auto* fold = Place(rt->GetTransform(), "FishingQuestsDisplay", {0, 1}, {110, -40}, {50, 70});
    // The caption is empty because the arrow placed on top is the button's picture.
    CaptionButton(fold, {0.12f, 0.3f, 0.45f, 1}, "", 20);
    auto* arrow = Place(fold->GetTransform(), "ArrowIcon", {0.5f, 0.5f}, {0, 0}, {18, 18});
    ui::Image* arrowImage = Fill(arrow, kWhite);
    arrowImage->raycastTarget = false;
    fishingarrow::Show(*arrowImage);
    auto* list = Place(rt->GetTransform(), "QuestsContainer", {0, 1}, {0, -84}, {320, 330});
    // Top left pivot, for the same reason as in the ranking list. The top at -84 leaves 9 under
    // the quest button, which ends at -75.
    list->SetPivot({0, 1});
    list->SetAnchoredPosition({5, -84});
    Foldable(list);
    list->GetGameObject().AddComponent<ui::VerticalLayoutGroup>();
    Grouped<HUDFishingQuests>(rt);
}

// The fishing tutorial: one bubble whose step opens the fishing guide, pointing at the button.
void BuildHints(Transform& hud) {
    // Its own canvas keeps the step's highlight in the HUD's layer, under popups and cinematics.
    auto* layer = Child(hud, "FishingTutorials");
    // Stretched over the whole HUD, so the bubble's anchors and offsets work as if it were placed
    // in the HUD directly.
    Stretch(layer);
    layer->GetGameObject().AddComponent<ui::Canvas>();
    auto* rt = Place(layer->GetTransform(), "FishingModeHints", {0.5f, 0}, {0, 300}, {640, 160});
    Fill(rt, {0.98f, 0.95f, 0.8f, 1});
    auto* hints = Grouped<FishingModeHints>(rt);
    auto* stepRect = Child(rt->GetTransform(), "HowToFish");
    Stretch(stepRect);
    auto* step = Grouped<HintStepHowToFish>(stepRect, false);
    Label(stepRect->GetTransform(), "Text", {0, 15}, {600, 90}, 26, {0.1f, 0.1f, 0.15f, 1},
          "Read how to fish, then close the guide");
    // Finds the button by the name BuildButton gave it. If there is none, the step is still added,
    // just with no highlight target.
    if (Transform* button = hud.FindBreadthFirst("HUDUseFishingButton"))
        step->highlightTarget = &button->GetGameObject();
    // Steps are held in a list, and this tutorial has a single one.
    hints->steps.emplace_back(step);
}

}  // namespace

// BuildButton has to stay ahead of BuildHints, or the tutorial step finds no button to highlight.
void FishingHudTemplates::Build(Transform& hud) {
    BuildLeaderboard(hud);
    BuildFishingData(hud);
    BuildQuests(hud);
    BuildMinigame(hud);
    BuildStrengthMeter(hud);
    BuildButton(hud);
    BuildHints(hud);
}
