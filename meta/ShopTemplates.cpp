/*
 * Builds the shop's layouts in code: the screen with its scrolling strip and section buttons, one
 * section, the common slot and the suit slot. Register ties each builder to the template key of
 * its component. The child names given here form a contract with the card classes, which find
 * their parts by name in OnInit and Render, so a renamed child must be renamed there too. Card
 * makes the parts that both slots share, and the slot builders add their own on top.
 */
#include "meta/ShopTemplates.h"

#include "frontend/MainMenuWidget.h"
#include "meta/HUDShopPriceController.h"
#include "meta/HUDTimerController.h"
#include "ui/Layout.h"
#include "meta/MetaParts.h"
#include "meta/ShopScreen.h"
#include "meta/HUDSectionButton.h"
#include "meta/HUDSectionsScrollController.h"
#include "meta/ShopSectionEntry.h"
#include "meta/ShopSectionSuitEntry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "ui/tweens/AnchoredMovementAnimation.h"
#include "ui/tweens/CanvasGroupFader.h"
#include "ui/tweens/ScaleAnimation.h"

using engine::GameObject;
using engine::Transform;
using namespace layout;
using namespace metaparts;

namespace {

// A row that keeps its children's own sizes.
ui::HorizontalLayoutGroup* FixedRow(ui::RectTransform* rt, float spacing, ui::TextAnchor alignment) {
    auto* row = rt->GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childAlignment = alignment;
    // The row only places its children: with control and expansion off, cards and buttons keep the
    // sizes their own builders gave them.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    return row;
}

void BuildScreen(GameObject& root) {
    // The screen component comes first because ScreenFrame takes it, and contentRect is filled in
    // once the strip exists.
    auto* screen = root.AddComponent<ShopScreen>();
    Transform& panel = ScreenFrame(root, *screen, "shop", {1800, 900});
    auto* view = Child(panel, "ShopScroll");
    Position(view, kCentre, {0, -60}, {1740, 680});
    Fill(view, {0, 0, 0, 0.04f});
    view->GetGameObject().AddComponent<ui::RectMask2D>();
    auto* strip = Child(view->GetTransform(), "ShopContent");
    // Anchored to the view's left edge over its full height, with the pivot on the left, so the
    // strip grows to the right as sections are added.
    strip->SetAnchors({0, 0}, {0, 1});
    strip->SetPivot({0, 0.5f});
    strip->SetSizeDelta({1740, 0});
    strip->SetAnchoredPosition({0, 0});
    FixedRow(strip, 30, ui::TextAnchor::MiddleLeft)->padding.left = 20;
    // The 1740 set above is only a starting width; the fitter replaces it with the width the row
    // needs.
    strip->GetGameObject().AddComponent<ui::ContentSizeFitter>()->horizontalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->GetGameObject().AddComponent<ui::ScrollRect>();
    scroll->content = strip;
    scroll->viewport = view;
    // The strip scrolls sideways only, and Clamped stops it at its ends.
    scroll->vertical = false;
    scroll->movementType = ui::ScrollRect::MovementType::Clamped;
    screen->contentRect = strip;
    auto* buttons = Child(panel, "SectionButtons");
    Position(buttons, kCentre, {0, 330}, {1500, 64});
    FixedRow(buttons, 16, ui::TextAnchor::MiddleCenter);
    // The button bar needs both the scroll view and the button row, so it is added after they are
    // built.
    auto* bar = root.AddComponent<HUDSectionsScrollController>();
    bar->scroll = scroll;
    bar->buttonsContainer = buttons;
    // The close callback holds a Ref instead of a raw pointer and does nothing once the screen is
    // gone.
    engine::Ref<ShopScreen> self(screen);
    LabelButton(panel, "CloseButton", "close", {780, 400}, {180, 70}, kCancel, [self] {
        if (ShopScreen* s = self.Get()) LeaveMainMenuScreen(*s);
    });
    TranslateNamed(panel, {"Title", "CloseButton"});
}

void BuildSectionButton(GameObject& root) {
    auto* rt = Rect(root);
    Position(rt, kCentre, {0, 0}, {260, 60});
    Fill(rt, {0.25f, 0.3f, 0.45f, 1});
    Group(rt);
    root.AddComponent<ui::Button>();
    auto* pop = root.AddComponent<ScaleAnimation>();
    // The pop from zero to full scale does not run by itself when the button is enabled; code has
    // to start it.
    pop->playOnEnable = false;
    pop->loop = false;
    pop->from = {0, 0, 0};
    pop->to = {1, 1, 1};
    pop->duration = 0.25f;
    // The label ignores raycasts so that a press on the text reaches the button on the root.
    Label(root.GetTransform(), "Label", {0, 0}, {250, 56}, 24, kWhite, "")->raycastTarget = false;
    auto* button = root.AddComponent<HUDSectionButton>();
    button->selectedColor = {1.0f, 0.82f, 0.3f, 1};
    button->unselectedColor = kWhite;
}

// The parts of a card every slot has: background, button, price, purchased marker.
Transform& Card(GameObject& root, engine::Vector2 size) {
    auto* rt = Rect(root);
    Position(rt, kCentre, {0, 0}, size);
    Group(rt);
    Transform& t = root.GetTransform();
    auto* back = Child(t, "EntryBackground");
    Stretch(back);
    Fill(back, kCard)->raycastTarget = false;
    auto* texture = Child(t, "BackgroundTexture");
    Stretch(texture);
    Fill(texture, {1, 1, 1, 0.12f})->raycastTarget = false;
    // The first appearance: a short slide from the right while fading in.
    auto* fade = root.AddComponent<CanvasGroupFader>();
    // Neither the fade nor the slide plays on enable, because the card itself starts them on its
    // first appearance. Both last 0.3, so when started together they end together.
    fade->playOnEnable = false;
    fade->loop = false;
    fade->duration = 0.3f;
    auto* slide = root.AddComponent<AnchoredMovementAnimation>();
    slide->playOnEnable = false;
    slide->loop = false;
    slide->duration = 0.3f;
    slide->scaleCurve = tween::Ease::OutQuad;
    auto* button = Child(t, "EntryButton");
    Stretch(button);
    // A fully transparent fill gives the button an area to press over the whole card, while the
    // pictures around it have their raycasts turned off.
    Fill(button, {0, 0, 0, 0});
    button->GetGameObject().AddComponent<ui::Button>();
    auto* price = Child(t, "PriceContainer");
    // Measured from the card's centre: at a height of 380 the bottom edge is at -190 and the price
    // is centred at -140, 50 above it. At the suit's 560 it lands at -230.
    Position(price, kCentre, {0, -size.y / 2 + 50}, {size.x - 20, 50});
    Fill(price, {0, 0, 0, 0})->raycastTarget = false;
    Animated<HUDShopPriceController>(price, UIComponent::AnimationType::None);
    auto* priceBack = Child(price->GetTransform(), "PriceBackground");
    Stretch(priceBack);
    Fill(priceBack, kWhite)->raycastTarget = false;  // the price background picture, untinted
    PriceRow(price->GetTransform(), 26, 20, 50);
    auto* bought = Child(t, "PurchasedContainer");
    // The marker takes exactly the place of the price and starts inactive, so the two are meant to
    // alternate.
    Position(bought, kCentre, {0, -size.y / 2 + 50}, {size.x - 20, 50});
    Fill(bought, {0.3f, 0.6f, 0.35f, 1})->raycastTarget = false;
    Label(bought->GetTransform(), "PurchasedLabel", {0, 0}, {size.x - 30, 46}, 24, kWhite, "owned");
    TranslateNamed(bought->GetTransform(), {"PurchasedLabel"});
    bought->GetGameObject().SetActive(false);
    return t;
}

void BuildSuitSlot(GameObject& root) {
    constexpr engine::Vector2 size{420, 560};
    Transform& t = Card(root, size);
    auto* image = Child(t, "SuitImage");
    // The suit's parts hang directly on the card, without a container layer, which is where
    // ShopSectionSuitEntry looks for them.
    Position(image, kCentre, {0, 90}, {380, 300});
    Fill(image, {1, 1, 1, 0.25f})->raycastTarget = false;
    // One group per reward count; a picture per cosmetic type in each.
    const char* types[] = {"Hat", "Hair", "Torso", "Pants", "Shoes", "Backpack", "Face", "Skin"};
    // The pictures of the suit's pieces stand in a row along the bottom of the suit's picture.
    for (int n = 1; n <= 4; ++n) {
        // The number in the name is the reward count that ShopSectionSuitEntry::Render appends, so
        // suits of one to four pieces have a group.
        auto* group = Child(image->GetTransform(), ("SuitImages" + std::to_string(n)).c_str());
        Stretch(group);
        // Four pieces need 4 * 84 + 3 * 10 = 366, which fits the 380 width of the suit's picture.
        FixedRow(group, 10, ui::TextAnchor::LowerCenter)->padding.bottom = 6;
        group->GetGameObject().SetActive(false);
        // Each group holds every type in the list, whatever its number, because a suit may combine
        // any of them. The pictures start inactive and Render turns on those it fills.
        for (const char* type : types) {
            auto* picture = Child(group->GetTransform(), type);
            Position(picture, kCentre, {0, 0}, {84, 84});
            Fill(picture, kWhite)->raycastTarget = false;
            picture->GetGameObject().SetActive(false);
        }
    }
    Label(t, "EntryName", {0, -120}, {400, 70}, 26, kInk, "");
    auto* flag = Child(t, "RarityLabelFlag");
    Position(flag, kCentre, {0, -175}, {300, 30});
    Fill(flag, kWhite)->raycastTarget = false;
    Label(flag->GetTransform(), "RarityLabel", {0, 0}, {300, 30}, 20, kInk, "");
}

void BuildSection(GameObject& root) {
    auto* rt = Rect(root);
    Position(rt, kCentre, {0, 0}, {560, 700});
    Fill(rt, {0.83f, 0.85f, 0.9f, 1});
    Group(rt);
    Label(root.GetTransform(), "SectionLabel", {0, 310}, {540, 50}, 32, kInk, "");
    auto* content = Child(root.GetTransform(), "SectionContent");
    Position(content, kCentre, {0, -30}, {540, 600});
    FixedRow(content, 16, ui::TextAnchor::MiddleCenter);
    // The width follows the cards: two of 250 with the gap of 16 need 516, three need 782, so the
    // 540 above is only a start.
    content->GetGameObject().AddComponent<ui::ContentSizeFitter>()->horizontalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
}

// One of the card layouts of a slot, off until a card uses it.
Transform& Layout(Transform& card, const char* name) {
    auto* rt = Child(card, name);
    Stretch(rt);
    // The container carries a UIComponent because the cards hold it as one and pass it to
    // ActivateContainer.
    Animated<UIComponent>(rt, UIComponent::AnimationType::None);
    rt->GetGameObject().SetActive(false);
    return rt->GetTransform();
}

// One slot serves items, currency and packs. Its three layouts each fill the whole card and reuse
// child names such as EntryImage and EntryName, so a card must search inside its own container and
// activate only that one.
void BuildSlot(GameObject& root) {
    constexpr engine::Vector2 size{250, 380};
    Transform& t = Card(root, size);
    Transform& items = Layout(t, "ItemContainer");
    auto* image = Child(items, "EntryImage");
    Position(image, kCentre, {0, 60}, {180, 160});
    Fill(image, kWhite)->raycastTarget = false;
    Label(items, "EntryName", {0, -45}, {240, 40}, 24, kInk, "");
    auto* flag = Child(items, "RarityLabelFlag");
    Position(flag, kCentre, {0, -85}, {200, 30});
    Fill(flag, kWhite)->raycastTarget = false;
    Label(flag->GetTransform(), "RarityLabel", {0, 0}, {200, 30}, 20, kInk, "");
    // ShopSectionItemEntry::OnInit takes its timer controller from this object; the other two
    // layouts have no countdown.
    auto* timer = Child(items, "TimerContainer");
    Position(timer, kCentre, {0, 165}, {230, 36});
    Animated<HUDTimerController>(timer, UIComponent::AnimationType::None);
    Label(timer->GetTransform(), "TimerLabel", {0, 0}, {230, 36}, 22, kInk, "");

    Transform& currency = Layout(t, "CurrencyContainer");
    auto* amountImage = Child(currency, "EntryImage");
    Position(amountImage, kCentre, {0, 70}, {190, 190});
    Fill(amountImage, {1, 1, 1, 0.9f})->raycastTarget = false;
    // This layout has a quantity where the others have a name, so a search for EntryName finds
    // nothing in it.
    Label(currency, "EntryQuantity", {0, -65}, {240, 56}, 34, kInk, "");

    Transform& pack = Layout(t, "PackContainer");
    auto* packImage = Child(pack, "EntryImage");
    Position(packImage, kCentre, {0, 55}, {200, 200});
    Fill(packImage, {1, 1, 1, 0.9f})->raycastTarget = false;
    Label(pack, "EntryName", {0, -75}, {240, 40}, 24, kInk, "");
}

}  // namespace

void ShopTemplates::Register(engine::Engine& e) {
    if (!e.HasTemplate(ShopScreen::kTemplate)) e.RegisterTemplate(ShopScreen::kTemplate, BuildScreen);
    if (!e.HasTemplate(ShopSection::kTemplate)) e.RegisterTemplate(ShopSection::kTemplate, BuildSection);
    if (!e.HasTemplate(ShopSectionEntry::kSlot)) e.RegisterTemplate(ShopSectionEntry::kSlot, BuildSlot);
    // The suit class's kSlot hides the one it inherits, so this is a separate key and suit cards
    // get the larger slot.
    if (!e.HasTemplate(ShopSectionSuitEntry::kSlot)) e.RegisterTemplate(ShopSectionSuitEntry::kSlot, BuildSuitSlot);
    if (!e.HasTemplate(HUDSectionsScrollController::BUTTON_PATH))
        e.RegisterTemplate(HUDSectionsScrollController::BUTTON_PATH, BuildSectionButton);
}
