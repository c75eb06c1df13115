/*
 * Builds the object trees of five fishing templates in code and registers each under its path. A
 * builder receives a bare root, adds the component that runs it, and hangs named children from it
 * with the layout helpers. Few parts are assigned to that component directly, so the child names
 * quoted above the builders must stay in step with the code that uses them. Register gives the
 * engine the builders, while AddTo maps two popup types to the same path constants, so a type and
 * its template meet through the path alone.
 */
#include "fishing/FishingHudPopupTemplates.h"

#include "fishing/FishingLeaderboardPopup.h"
#include "fishing/HowToFishPopup.h"
#include "fishing/HUDQuestEntry.h"
#include "ui/tweens/SliderAnimation.h"
#include "fishing/LeaderboardEntry.h"
#include "fishing/PopupExpFillbar.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/tweens/JumpRectTransformAnimation.h"
#include "ui/Layout.h"
#include "meta/MetaParts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "ui/PopupDataAsset.h"
#include "ui/ScreenScaling.h"

using engine::GameObject;
using engine::Transform;
using namespace layout;
using namespace metaparts;

namespace {

constexpr engine::Color kBarBack{0.08f, 0.12f, 0.2f, 0.9f};
constexpr engine::Color kXp{0.32f, 0.79f, 1, 1};

// "Content" with "LevelUpBanner/Level", "Slider" (its "Background" and "BackgroundLevel"),
// "FakeFilledBar", "Handle" and "GainedXP".
void BuildExpFillBar(GameObject& root) {
    Stretch(Rect(root));
    // A canvas of its own with an explicit order lets the experience bar draw above canvases with
    // a lower one, whatever its place in the tree.
    root.AddComponent<ui::Canvas>()->sortingOrder = 450;
    ScreenScaling::AddTo(root);
    auto* popup = root.AddComponent<PopupExpFillbar>();
    auto* content = Child(root.GetTransform(), "Content");
    // Anchored to the top middle of the screen, so the offset of -260 is measured down from the
    // top edge at any screen height.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetAnchoredPosition({0, -260});
    content->SetSizeDelta({620, 260});
    // The popup keeps the animated content, not the root, so the pop in and out scales the panel
    // and leaves the full-screen canvas alone.
    popup->content = Animated(content, UIComponent::AnimationType::PopInOut);
    Fill(content, {0.05f, 0.08f, 0.15f, 1})->raycastTarget = false;
    Transform& c = content->GetTransform();
    auto* banner = Child(c, "LevelUpBanner");
    Position(banner, kCentre, {0, 80}, {420, 70});
    Fill(banner, {0.95f, 0.7f, 0.15f, 1})->raycastTarget = false;
    banner->GetGameObject().AddComponent<ui::CanvasGroup>();
    Label(banner->GetTransform(), "Level", {0, 0}, {400, 60}, 40, kWhite, "");
    auto* slider = Child(c, "Slider");
    Position(slider, kCentre, {0, -10}, {520, 34});
    auto* back = Child(slider->GetTransform(), "Background");
    Stretch(back);
    Fill(back, kBarBack)->raycastTarget = false;
    auto* backLevel = Child(slider->GetTransform(), "BackgroundLevel");
    Stretch(backLevel);
    Fill(backLevel, kBarBack)->raycastTarget = false;
    // The caption is centred 300 left of the bar's middle while the bar reaches only 260, so the
    // number stands beside the bar's left end. It belongs to BackgroundLevel and is shown or
    // hidden with it.
    Label(backLevel->GetTransform(), "LevelCaption", {-300, 0}, {90, 34}, 24, kWhite, "");
    auto* fill = Child(slider->GetTransform(), "Fill");
    Stretch(fill);
    Fill(fill, kXp)->raycastTarget = false;
    auto* handle = Child(slider->GetTransform(), "Handle");
    handle->SetSizeDelta({40, 60});
    Fill(handle, PopupExpFillbar::HANDLE_VFX_COLOR_FADED)->raycastTarget = false;
    // Fill and handle must exist before they are assigned here. The slider is display only:
    // interactable is off, so the player can't drag the experience value.
    auto* s = slider->GetGameObject().AddComponent<ui::Slider>();
    s->fillRect = fill;
    s->handleRect = handle;
    s->interactable = false;
    // Has the same offset and size as Slider and so covers the bar exactly. Move or resize one and
    // the other must follow.
    auto* flash = Child(c, "FakeFilledBar");
    Position(flash, kCentre, {0, -10}, {520, 34});
    Fill(flash, {1, 1, 1, 1})->raycastTarget = false;
    Label(c, "GainedXP", {0, -70}, {400, 50}, 34, kXp, "");
    auto* particles = Child(c, "LevelUpParticles");
    Position(particles, kCentre, {0, 80}, {600, 120});
    Fill(particles, {1, 0.9f, 0.3f, 0.25f})->raycastTarget = false;
    // Starts hidden. The popup gets a reference through levelUpParticles, so the object can be
    // switched on without a search by name.
    particles->GetGameObject().SetActive(false);
    popup->levelUpParticles.emplace_back(&particles->GetGameObject());
}

// "PositionLabel", "CrownImage", "LevelLabel", "PlayerNameLabel", "ValueLabel".
void BuildLeaderboardEntry(GameObject& root) {
    auto* rt = Rect(root);
    rt->SetSizeDelta({560, 56});
    Fill(rt, {0.2f, 0.28f, 0.4f, 1})->raycastTarget = false;
    Animated<LeaderboardEntry>(rt, UIComponent::AnimationType::None);
    Transform& t = root.GetTransform();
    Label(t, "PositionLabel", {-240, 0}, {60, 44}, 26, kWhite, "");
    // Shares the centre of PositionLabel at x -240: crown and number are two contents for one slot
    // in the row.
    auto* crown = Child(t, "CrownImage");
    Position(crown, kCentre, {-240, 0}, {44, 36});
    Fill(crown, {1, 0.8f, 0.1f, 1})->raycastTarget = false;
    auto* level = Child(t, "Level");
    Position(level, kCentre, {-170, 0}, {56, 44});
    Fill(level, {0.32f, 0.79f, 1, 1})->raycastTarget = false;
    Label(level->GetTransform(), "LevelLabel", {0, 0}, {56, 44}, 24, kWhite, "");
    Label(t, "PlayerNameLabel", {20, 0}, {300, 44}, 26, kWhite, "");
    Label(t, "ValueLabel", {220, 0}, {90, 44}, 28, kWhite, "");
    // Found by name, so the label has to be created first. With playOnEnable off, a row that is
    // merely shown keeps still; the value makes its single hop of 10 units when code plays the
    // animation.
    auto* jump = FindObject(t, "ValueLabel")->AddComponent<JumpRectTransformAnimation>();
    jump->playOnEnable = false;
    jump->loop = false;
    jump->numJumps = 1;
    jump->jumpPower = 10;
    jump->duration = 0.3f;
}

// "LeaderboardContent" holding the rows, "NoItems" when nobody is ranked.
void BuildLeaderboardPopup(GameObject& root) {
    auto* popup = root.AddComponent<FishingLeaderboardPopup>();
    Transform& panel = Frame(root, *popup, "Ranking", {640, 560});
    auto* list = Child(panel, "LeaderboardContent");
    Position(list, kCentre, {0, -10}, {580, 400});
    // Rows are 56 high, so with this spacing six take 6 * 56 + 5 * 6 = 366 of the 400 available,
    // and a seventh would need 428.
    auto* layout = list->GetGameObject().AddComponent<ui::VerticalLayoutGroup>();
    layout->spacing = 6;
    // A wrapper around the text, placed over the list area, so one object can be toggled for the
    // empty ranking.
    auto* none = Child(panel, "NoItems");
    Position(none, kCentre, {0, 0}, {560, 80});
    Label(none->GetTransform(), "Label", {0, 0}, {560, 60}, 28, kInk, "Nobody has caught a fish yet");
    // The click handler holds a Ref instead of the raw pointer: once the popup is gone Get() gives
    // null and the click does nothing.
    engine::Ref<FishingLeaderboardPopup> self(popup);
    LabelButton(panel, "CloseButton", "OK", {0, -240}, {200, 56}, kConfirm, [self] {
        if (auto* p = self.Get()) p->Hide(false);
    });
}

// "DescriptionLabel", "ProgressLabel", "SliderProgress", "IsCompleted", "CompleteIcon",
// "CompletedBackground"; the row itself is the button.
void BuildQuestEntry(GameObject& root) {
    auto* rt = Rect(root);
    rt->SetSizeDelta({320, 78});
    // The row's own image keeps its raycast target because it is the button's click area. The
    // images laid over it below turn theirs off so they don't take the press.
    Fill(rt, {0.08f, 0.12f, 0.2f, 1});
    Transform& t = root.GetTransform();
    auto* done = Child(t, "CompletedBackground");
    Stretch(done);
    Fill(done, {0.2f, 0.55f, 0.3f, 0.9f})->raycastTarget = false;
    Label(t, "DescriptionLabel", {0, 16}, {300, 34}, 20, kWhite, "");
    auto* slider = Child(t, "SliderProgress");
    // The bar runs from -140 to 80 across the row, which leaves a gap of 5 before the progress
    // text that starts at 85.
    Position(slider, kCentre, {-30, -18}, {220, 16});
    Fill(slider, {0, 0, 0, 0.6f})->raycastTarget = false;
    auto* fill = Child(slider->GetTransform(), "Fill");
    Stretch(fill);
    Fill(fill, {0.32f, 0.79f, 1, 1})->raycastTarget = false;
    auto* s = slider->GetGameObject().AddComponent<ui::Slider>();
    s->fillRect = fill;
    s->interactable = false;
    slider->GetGameObject().AddComponent<SliderAnimation>()->slider = s;
    Label(t, "ProgressLabel", {120, -18}, {70, 28}, 18, kWhite, "");
    // Occupies the same rectangle as ProgressLabel, so "Claim!" can stand in for the count when
    // the quest is done.
    auto* completed = Child(t, "IsCompleted");
    Position(completed, kCentre, {120, -18}, {70, 28});
    Label(completed->GetTransform(), "Label", {0, 0}, {70, 28}, 18, kWhite, "Claim!");
    auto* icon = Child(t, "CompleteIcon");
    Position(icon, kCentre, {140, 16}, {26, 26});
    Fill(icon, {1, 0.85f, 0.2f, 1})->raycastTarget = false;
    // A new row starts in the unfinished look, with all three completion parts off.
    for (auto* g : {done, completed, icon}) g->GetGameObject().SetActive(false);
    root.AddComponent<ui::Button>();
    Animated<HUDQuestEntry>(rt, UIComponent::AnimationType::PopInOut);
}

// The guide's pages: casting, the bite and the reel.
void BuildHowToFish(GameObject& root) {
    auto* popup = root.AddComponent<HowToFishPopup>();
    Transform& panel = Frame(root, *popup, "How to fish", {720, 520});
    const char* const pages[] = {
        "1. Hold the fishing button and let go to cast: the longer, the farther.",
        "2. When a fish bites, the button shows a hook.",
        "3. Keep the bar in the green zone by holding and letting go until the fish is landed."};
    // Rows are centred at 110, 10 and -90. At 90 high with a step of 100 they stand 10 apart, and
    // the last ends at -135, clear of the close button whose top is at -175. A fourth page would
    // run into that button.
    float y = 110;
    for (const char* page : pages) {
        auto* row = Child(panel, "Page");
        Position(row, kCentre, {0, y}, {660, 90});
        Fill(row, kCard)->raycastTarget = false;
        Label(row->GetTransform(), "Text", {0, 0}, {640, 80}, 24, kInk, page);
        y -= 100;
    }
    engine::Ref<HowToFishPopup> self(popup);
    LabelButton(panel, "CloseButton", "Got it", {0, -205}, {220, 60}, kConfirm, [self] {
        if (auto* p = self.Get()) p->Hide(false);
    });
}

}  // namespace

// Calling this again is harmless: a path that already has a template keeps its first builder. It
// must run before anything is made from these paths.
void FishingHudPopupTemplates::Register(engine::Engine& e) {
    auto add = [&e](const char* path, engine::Engine::TemplateBuilder b) {
        if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(b));
    };
    add(PopupExpFillbar::kTemplate, BuildExpFillBar);
    add(FishingLeaderboardPopup::kEntryTemplate, BuildLeaderboardEntry);
    add(kLeaderboardPopup, BuildLeaderboardPopup);
    add(kHowToFishPopup, BuildHowToFish);
    add(HUDQuestEntry::kTemplate, BuildQuestEntry);
}

// Lists only the two popups opened by type. The experience bar and the two row templates are
// registered by path and get no entry here.
void FishingHudPopupTemplates::AddTo(PopupDataAsset& registry) {
    const std::pair<PopupType, const char*> popups[] = {{PopupType::FishingLeaderboard, kLeaderboardPopup},
                                                        {PopupType::HowToFish, kHowToFishPopup}};
    // The check comes first because assigning through the index operator would overwrite a path
    // the registry already holds.
    for (const auto& [type, path] : popups)
        if (!registry.popupsData.count(type)) registry.popupsData[type] = path;
}
