/*
 * Builds the quests popup's widget trees in code. BuildPopup makes the popup itself on a root it
 * is given, with an empty stack for sections, while Register gives the engine one builder for each
 * of the section, quest row and reward templates. The builders only lay out and attach components:
 * texts that depend on a quest start empty, and a row's state marks start hidden. Children carry
 * fixed names, and TranslateNamed picks out by name those whose text is a localization key, so a
 * renamed child must be renamed there too.
 */
#include "meta/QuestsPopupTemplates.h"

#include "meta/HUDTimerController.h"
#include "ui/Layout.h"
#include "meta/MetaParts.h"
#include "meta/QuestEntry.h"
#include "meta/QuestRewardEntry.h"
#include "meta/QuestSection.h"
#include "meta/QuestsPopup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using engine::Transform;
using namespace layout;
using namespace metaparts;

namespace {

const engine::Color kRow{0.8f, 0.82f, 0.88f, 1.0f};

// Stacks a header above a one-column grid and lets the height follow the content. Fitters on both
// the container and the root take the preferred height, so the heights given to Position are just
// starting values. With three rows the grid needs 3 x 100 + 2 x 10 = 320, and the section 44 + 8 +
// 320 = 372.
void BuildSection(GameObject& root) {
    auto* rt = Rect(root);
    Position(rt, kCentre, {0, 0}, {860, 160});
    Animated<QuestSection>(rt, UIComponent::AnimationType::None);
    auto* column = root.AddComponent<ui::VerticalLayoutGroup>();
    column->spacing = 8;
    column->childAlignment = ui::TextAnchor::UpperCenter;
    // The column places its children but leaves their sizes alone; otherwise it would override the
    // header's fixed 44 and the height the container's own fitter works out.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    root.AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    auto* header = Child(root.GetTransform(), "Header");
    Position(header, kCentre, {0, 0}, {860, 44});
    Label(header->GetTransform(), "HeaderLabel", {-210, 0}, {440, 44}, 30, kInk, "")->alignment =
        ui::TextAnchor::MiddleLeft;
    // The timer takes the right part of the 860 wide header: centred at 220 and 400 wide it runs
    // from 20 to 420, while the name label runs from -430 to 10, so the two texts do not meet.
    auto* timer = Child(header->GetTransform(), "TimerController");
    Position(timer, kCentre, {220, 0}, {400, 36});
    Animated<HUDTimerController>(timer, UIComponent::AnimationType::None);
    Label(timer->GetTransform(), "TimerDescriptionLabel", {0, 0}, {400, 36}, 22, kInk, "")->alignment =
        ui::TextAnchor::MiddleRight;
    auto* container = Child(root.GetTransform(), "QuestsContainer");
    Position(container, kCentre, {0, 0}, {860, 100});
    auto* grid = container->GetGameObject().AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {840, 100};
    grid->spacing = {0, 10};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    container->GetGameObject().AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
}

// Lays out one quest row: description above the progress bar on the left, then the progress text,
// the rewards and the claim state on the right.
void BuildEntry(GameObject& root) {
    auto* rt = Rect(root);
    Position(rt, kCentre, {0, 0}, {840, 100});
    Fill(rt, kRow);
    Animated<QuestEntry>(rt, UIComponent::AnimationType::None);
    // The button sits on the row's root, so the whole row can be pressed apart from the smaller
    // claim button inside it.
    root.AddComponent<ui::Button>();
    Transform& t = root.GetTransform();
    Label(t, "DescriptionLabel", {-210, 22}, {400, 40}, 24, kInk, "")->alignment = ui::TextAnchor::MiddleLeft;
    auto* slider = Child(t, "QuestProgressSlider");
    Position(slider, kCentre, {-210, -22}, {400, 22});
    Fill(slider, {0.6f, 0.6f, 0.65f, 1});
    auto* fill = Child(slider->GetTransform(), "Fill");
    Stretch(fill);
    Fill(fill, kConfirm);
    auto* s = slider->GetGameObject().AddComponent<ui::Slider>();
    s->fillRect = fill;
    // The slider is a display of progress, so the player must not be able to drag it.
    s->interactable = false;
    slider->GetGameObject().AddComponent<SliderAnimation>();
    Label(t, "QuestProgressLabel", {100, 0}, {180, 40}, 24, kInk, "");
    auto* rewards = Child(t, "RewardsContent");
    Position(rewards, kCentre, {260, 0}, {160, 80});
    // Two 70 wide reward entries and the gap of 6 take 146 of the 160 available.
    auto* row = rewards->GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 6;
    row->childAlignment = ui::TextAnchor::MiddleCenter;
    auto* canClaim = Child(t, "CanClaim");
    Position(canClaim, kCentre, {370, 0}, {90, 70});
    ui::Button* claim =
        LabelButton(canClaim->GetTransform(), "ClaimButton", "claim", {0, 0}, {90, 60}, kConfirm, [] {});
    // The size of the "Done" mark's label, so the word fits the small button.
    if (auto* label = claim->GetGameObject().GetComponentInChildren<ui::Text>()) label->fontSize = 22;
    // Shares the position and size of "CanClaim", so the two marks cover each other if both are
    // active.
    auto* claimed = Child(t, "Claimed");
    Position(claimed, kCentre, {370, 0}, {90, 70});
    Fill(claimed, {0.45f, 0.45f, 0.5f, 1});
    Label(claimed->GetTransform(), "Label", {0, 0}, {90, 60}, 20, kWhite, "done");
    // Has to come after both children exist, since it finds them by name; "claim" and "done" are
    // keys until then.
    TranslateNamed(t, {"ClaimButton", "Claimed"});
    // Added last and stretched over the row, so its quarter-opaque tint lies above the other
    // children.
    auto* vfx = Child(t, "ClaimedVFX");
    Stretch(vfx);
    Fill(vfx, {1, 0.9f, 0.3f, 0.25f});
    // A new row shows neither claim state nor the effect until something activates them.
    canClaim->GetGameObject().SetActive(false);
    claimed->GetGameObject().SetActive(false);
    vfx->GetGameObject().SetActive(false);
}

// The 48 high image is centred at 12 and so ends at -12; the label's top is at -15, which leaves a
// gap of 3 between them.
void BuildRewardEntry(GameObject& root) {
    auto* rt = Rect(root);
    Position(rt, kCentre, {0, 0}, {70, 80});
    Animated<QuestRewardEntry>(rt, UIComponent::AnimationType::None);
    auto* image = Child(root.GetTransform(), "RewardImage");
    Position(image, kCentre, {0, 12}, {48, 48});
    Fill(image, kWhite);
    Label(root.GetTransform(), "RewardLabel", {0, -28}, {70, 26}, 20, kInk, "");
}

}  // namespace

// The popup component is added first because Frame needs it; the section stack, the login notice
// and the close button then hang from the panel Frame returns.
void QuestsPopupTemplates::BuildPopup(GameObject& root) {
    auto* popup = root.AddComponent<QuestsPopup>();
    Transform& panel = Frame(root, *popup, "quests", {920, 620});
    auto* sections = Child(panel, "QuestsSectionsContent");
    Position(sections, kCentre, {0, -10}, {880, 440});
    auto* stack = sections->GetGameObject().AddComponent<ui::VerticalLayoutGroup>();
    stack->spacing = 14;
    stack->childAlignment = ui::TextAnchor::UpperCenter;
    stack->childControlWidth = stack->childControlHeight = false;
    stack->childForceExpandWidth = stack->childForceExpandHeight = false;
    auto* guest = Child(panel, "NotLoggedIn");
    Position(guest, kCentre, {0, 0}, {700, 120});
    Label(guest->GetTransform(), "Label", {0, 0}, {700, 100}, 30, kInk, "quests_log_in");
    // The button's handler keeps a Ref and checks it on each press, so it does not rely on a raw
    // pointer to the popup staying valid.
    engine::Ref<QuestsPopup> self(popup);
    LabelButton(panel, "CloseButton", "close", {0, -260}, {240, 70}, kCancel, [self] {
        if (QuestsPopup* p = self.Get()) p->Hide(false);
    });
    TranslateNamed(panel, {"Title", "NotLoggedIn", "CloseButton"});
}

// Each template is checked separately, so a repeated call changes nothing and a partly registered
// set is completed. BuildPopup is not registered here; its caller supplies the root.
void QuestsPopupTemplates::Register(engine::Engine& e) {
    if (!e.HasTemplate(QuestSection::kTemplate)) e.RegisterTemplate(QuestSection::kTemplate, BuildSection);
    if (!e.HasTemplate(QuestEntry::kTemplate)) e.RegisterTemplate(QuestEntry::kTemplate, BuildEntry);
    if (!e.HasTemplate(QuestRewardEntry::kTemplate)) e.RegisterTemplate(QuestRewardEntry::kTemplate, BuildRewardEntry);
}
