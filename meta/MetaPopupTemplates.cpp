/*
 * Holds the builders for the purchase and reward popups and makes them available in two steps.
 * Register gives the engine a builder for each template path, and AddTo maps each popup type to
 * the same path in the popup registry; both read the one table returned by Entries. The purchase
 * builders start with BuyFrame, which creates the popup component, its panel, buttons, price and
 * timer, and then add their own content to that panel. The reward popup instead holds one panel
 * per kind of reward inside a shared container. Child names form part of the structure, since
 * builders find the panel by name.
 */
#include "meta/MetaPopupTemplates.h"

#include <string>
#include <vector>

#include "meta/CosmeticRoomTemplates.h"
#include "meta/DailyRewardsTemplates.h"
#include "meta/HUDCosmeticReward.h"
#include "meta/HUDCurrencyReward.h"
#include "meta/ShopPicture.h"
#include "meta/HUDEmoteReward.h"
#include "meta/HUDPackReward.h"
#include "meta/HUDPetReward.h"
#include "meta/HUDShopOpeningPack.h"
#include "meta/HUDShopPriceController.h"
#include "meta/HUDTimerController.h"
#include "ui/Layout.h"
#include "meta/MetaParts.h"
#include "meta/QuestsPopupTemplates.h"
#include "meta/ShopBuyCosmeticPopup.h"
#include "meta/ShopBuyEmotePopup.h"
#include "meta/ShopBuyGemsPopup.h"
#include "meta/ShopBuyGoldPopup.h"
#include "meta/ShopBuyPackItemsPopup.h"
#include "meta/ShopBuyPackPopup.h"
#include "meta/ShopBuyPetPopup.h"
#include "meta/ShopBuySuitPopup.h"
#include "meta/ShopRewardItem.h"
#include "meta/ShopTemplates.h"
#include "meta/ShowRewardsPopup.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/tweens/FlipObject.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace layout;
using namespace metaparts;

namespace {

// Used behind the price and also as the fallback colour of the gold reward's icon.
const engine::Color kPrice{0.95f, 0.8f, 0.3f, 1.0f};

// "PriceContainer" with "Price" and "DiscountPrice", and "TimerContainer" with "TimerLabel".
void PriceAndTimer(Transform& panel, Vector2 at) {
    auto* price = Child(panel, "PriceContainer");
    Position(price, kCentre, at, {340, 50});
    Fill(price, kPrice);
    Animated<HUDShopPriceController>(price, UIComponent::AnimationType::None);
    PriceRow(price->GetTransform(), 28, 22, 50);
    auto* timer = Child(panel, "TimerContainer");
    // The timer's centre is 50 units above the price's. In the default 520-high popup the price is
    // at y = -120 and the timer at -70, which leaves 5 units between the two boxes.
    Position(timer, kCentre, {at.x, at.y + 50}, {260, 40});
    Animated<HUDTimerController>(timer, UIComponent::AnimationType::None);
    Label(timer->GetTransform(), "TimerLabel", {0, 0}, {260, 40}, 24, kInk, "");
}

// A swatch standing in for the live preview, with "PreviewLabel".
void Preview(Transform& parent, Vector2 at, Vector2 size) {
    auto* preview = Child(parent, "ItemPreview");
    Position(preview, kCentre, at, size);
    Fill(preview, kCard);
    Label(preview->GetTransform(), "PreviewLabel", {0, 0}, {size.x - 10, size.y - 10}, 22, kInk, "");
}

// Common base of the purchase popups. P must provide OnTriggerPurchase and
// OnTriggerCancelPurchase, which the two buttons call. The popup component is added before the
// frame because Frame stores the animated backdrop and panel in it.
template <class P>
P* BuyFrame(GameObject& root, const char* title, Vector2 size = {720, 520}) {
    auto* popup = root.AddComponent<P>();
    Transform& panel = Frame(root, *popup, title, size);
    // The panel itself is the coloured background of the item popups.
    panel.GetGameObject().SetName("PopupBackground");
    // The click actions hold a Ref and test it on each click, so a click that finds no popup does
    // nothing.
    engine::Ref<P> self(popup);
    // Vertical positions are measured from the bottom edge, so the buttons and price keep their
    // distance from it at any popup size: with a height of 520 the buttons are at y = -200, with
    // 560 at -220.
    LabelButton(panel, "BuyButton", "buy", {150, -size.y / 2 + 60}, {240, 70}, kConfirm, [self] {
        if (P* p = self.Get()) p->OnTriggerPurchase();
    });
    LabelButton(panel, "CancelButton", "cancel", {-150, -size.y / 2 + 60}, {240, 70}, kCancel, [self] {
        if (P* p = self.Get()) p->OnTriggerCancelPurchase();
    });
    PriceAndTimer(panel, {0, -size.y / 2 + 140});
    TranslateNamed(panel, {"BuyButton", "CancelButton"});
    return popup;
}

// Serves the cosmetic, emote and pet popups, which differ here just in their component type. The
// frame's title is left empty, and "ItemLabel" at y = 210 takes its place: 520 / 2 - 50 is also
// 210.
template <class P>
void BuildItemBuy(GameObject& root) {
    BuyFrame<P>(root, "");
    // The result is dereferenced without a check, which relies on BuyFrame having just given the
    // panel this name. Renaming it there means changing the lookup in each builder that uses it.
    Transform& panel = *root.GetTransform().FindBreadthFirst("PopupBackground");
    Label(panel, "ItemLabel", {0, 210}, {660, 50}, 36, kInk, "");
    Label(panel, "ItemRarityLabel", {0, 168}, {660, 34}, 26, kInk, "");
    Preview(panel, {0, 40}, {220, 200});
}

// Shared by the gems and gold popups. A picture and a quantity replace the item name, rarity and
// preview.
template <class P>
void BuildCurrencyBuy(GameObject& root) {
    BuyFrame<P>(root, "");
    Transform& panel = *root.GetTransform().FindBreadthFirst("PopupBackground");
    auto* image = Child(panel, "ItemImage");
    Position(image, kCentre, {0, 90}, {180, 140});
    Fill(image, kWhite);  // the offer's picture, untinted
    Label(panel, "QuantityLabel", {0, -10}, {400, 50}, 36, kInk, "");
}

void BuildPackBuy(GameObject& root) {
    BuyFrame<ShopBuyPackPopup>(root, "");
    Transform& panel = *root.GetTransform().FindBreadthFirst("PopupBackground");
    // The rename must follow the lookup above. From here on a search for "PopupBackground" does
    // not find this popup's panel.
    panel.GetGameObject().SetName("Popup");
    Label(panel, "PackLabel", {0, 210}, {660, 50}, 36, kInk, "");
    // The two faces of the card: the pack's picture, and its back.
    auto* image = Child(panel, "PackImage");
    Position(image, kCentre, {0, 90}, {180, 150});
    Fill(image, kWhite);
    auto* back = Child(panel, "PackBack");
    Position(back, kCentre, {0, 90}, {180, 150});
    Fill(back, {0.55f, 0.35f, 0.75f, 1});
    // The back lies at the same position and size as the picture, so it starts inactive and the
    // card opens on its front.
    back->GetGameObject().SetActive(false);
    auto* flip = panel.GetGameObject().AddComponent<FlipObject>();
    // The container handed to the flip is the whole panel, while the front and back are just the
    // two card faces.
    flip->container = &panel.GetGameObject();
    flip->frontInfo = &image->GetGameObject();
    flip->backInfo = &back->GetGameObject();
    engine::Ref<FlipObject> card(flip);
    LabelButton(panel, "InfoButton", "i", {290, 200}, {60, 60}, kCard, [card] {
        if (FlipObject* f = card.Get()) f->OnFlipClicked();
    });
    Label(panel, "PackDescription", {0, -20}, {660, 60}, 24, kInk, "");
}

// One item card: "EntryImage", "ItemLabel", "RarityLabel", "ColorTag".
void BuildRewardItemEntry(GameObject& root) {
    // The root itself becomes the card, so this works both as a registered template and as a
    // direct call on a new object, as SuitHolder does. It also centres the root, so a caller has
    // to position the card afterwards.
    auto* rt = Rect(root);
    Position(rt, kCentre, {0, 0}, {150, 170});
    Fill(rt, kCard);
    auto* card = Animated<ShopRewardItem>(rt, UIComponent::AnimationType::None);
    card->commonColor = {0.6f, 0.6f, 0.6f, 1};
    card->uncommonColor = {0.3f, 0.7f, 0.3f, 1};
    card->rareColor = {0.25f, 0.5f, 0.9f, 1};
    card->epicColor = {0.6f, 0.3f, 0.8f, 1};
    card->legendaryColor = {0.95f, 0.65f, 0.15f, 1};
    auto* image = Child(root.GetTransform(), "EntryImage");
    Position(image, kCentre, {0, 25}, {110, 90});
    Fill(image, {0.95f, 0.95f, 0.97f, 1});
    auto* tag = Child(root.GetTransform(), "ColorTag");
    // The strip spans y = -85 to -71, flush with the bottom edge of the 170-high card.
    Position(tag, kCentre, {0, -78}, {150, 14});
    Fill(tag, kWhite);
    Label(root.GetTransform(), "ItemLabel", {0, -35}, {146, 30}, 18, kInk, "");
    Label(root.GetTransform(), "RarityLabel", {0, -58}, {146, 22}, 16, kInk, "");
}

// Uses a larger frame than the default to make room for a row of cards. The row is created empty
// and handed to the popup as entriesParent; the matching card template is registered separately
// under this popup class's kRewardItemEntry path.
void BuildPackItemsBuy(GameObject& root) {
    auto* popup = BuyFrame<ShopBuyPackItemsPopup>(root, "", {900, 560});
    Transform& panel = *root.GetTransform().FindBreadthFirst("PopupBackground");
    Label(panel, "BundleLabel", {0, 230}, {860, 50}, 36, kInk, "");
    auto* image = Child(panel, "BundlePackImage");
    Position(image, kCentre, {-340, 170}, {120, 90});
    Fill(image, kWhite);
    auto* entries = Child(panel, "EntriesContent");
    Position(entries, kCentre, {0, 40}, {860, 180});
    auto* row = entries->GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childAlignment = ui::TextAnchor::MiddleCenter;
    popup->entriesParent = entries;
}

// Builds a fixed number of cards as part of the popup, without a layout group, so their positions
// are worked out here.
void SuitHolder(Transform& panel, const char* name, int cards) {
    auto* holder = Child(panel, name);
    Position(holder, kCentre, {0, 40}, {600, 180});
    Animated(holder, UIComponent::AnimationType::None);
    for (int i = 0; i < cards; ++i) {
        auto* card = GameObject::Create("RewardItemEntry", &holder->GetTransform());
        BuildRewardItemEntry(*card);
        // Centres the cards 170 units apart, 20 more than their width: three cards land at x =
        // -170, 0 and 170, two at -85 and 85. Dividing by 2.0f matters, because integer division
        // would turn the two-card offset into 0 and push the pair off centre.
        Rect(*card)->SetAnchoredPosition({(i - (cards - 1) / 2.0f) * 170, 0});
    }
}

void BuildSuitBuy(GameObject& root) {
    BuyFrame<ShopBuySuitPopup>(root, "", {760, 560});
    Transform& panel = *root.GetTransform().FindBreadthFirst("PopupBackground");
    auto* image = Child(panel, "SuitImage");
    Position(image, kCentre, {0, 192}, {150, 120});
    Fill(image, {1, 1, 1, 0.3f});
    // Both rows occupy the same area, so they would overlap if shown together; one is for suits of
    // three parts, the other for two.
    SuitHolder(panel, "Suit3Parts", 3);
    SuitHolder(panel, "Suit2Parts", 2);
}

// A reward panel under "RewardsContainer" with its skip background.
template <class R>
R* Panel(Transform& container, const char* name) {
    // The panel fills its container and the skip button fills the panel. The button's fill has
    // zero alpha, so it covers the whole area without being seen. Because it is created first, it
    // precedes the content that callers add to the panel.
    auto* rt = Child(container, name);
    Stretch(rt);
    auto* skip = Child(rt->GetTransform(), "SkipBackgrounButton");
    Stretch(skip);
    Fill(skip, {0, 0, 0, 0});
    skip->GetGameObject().AddComponent<ui::Button>();
    return Animated<R>(rt, UIComponent::AnimationType::PopInOut);
}

// The currency's packaged picture, or a fill of its colour when there is none.
template <class R>
void BuildCurrencyPanel(Transform& container, const char* name, engine::Color colour, const char* picture) {
    auto* panel = Panel<R>(container, name);
    Transform& t = panel->GetTransform();
    auto* icon = Child(t, "Icon");
    Position(icon, kCentre, {0, 60}, {200, 160});
    ui::Image* image = Fill(icon, colour);
    // The fill colour would tint the picture, so it is reset to white once a picture is shown, and
    // the aspect ratio is kept inside the 200 by 160 box. If Show returns false, the plain
    // coloured box remains.
    if (shoppicture::Show(image, picture)) {
        image->color = engine::Color::White();
        image->preserveAspect = true;
    }
    Label(t, "ItemQuantityLabel", {0, -70}, {400, 60}, 48, kInk, "");
}

// Serves the cosmetic, pet and emote rewards: the same name, rarity, preview and equip button,
// with R supplying the behaviour.
template <class R>
void BuildItemPanel(Transform& container, const char* name) {
    auto* panel = Panel<R>(container, name);
    Transform& t = panel->GetTransform();
    Label(t, "ItemNameLabel", {0, 160}, {600, 50}, 36, kInk, "");
    Label(t, "ItemRarityLabel", {0, 122}, {600, 34}, 26, kInk, "");
    Preview(t, {0, 10}, {220, 180});
    auto* equip = Child(t, "EquipButton");
    Position(equip, kCentre, {0, -122}, {220, 56});
    Fill(equip, {0.25f, 0.45f, 0.8f, 1});
    Animated(equip, UIComponent::AnimationType::None);
    equip->GetGameObject().AddComponent<ui::Button>();
    // The caption child is named "Label" like those of the other buttons, and its text "equip" is
    // in place before the button is passed to TranslateNamed.
    Label(equip->GetTransform(), "Label", {0, 0}, {200, 50}, 26, kWhite, "equip");
    TranslateNamed(t, {"EquipButton"});
}

void BuildPackPanel(Transform& container) {
    auto* panel = Panel<HUDPackReward>(container, "PackReward");
    Transform& t = panel->GetTransform();
    auto* chest = Child(t, "ChestContainer");
    Position(chest, kCentre, {0, 0}, {220, 200});
    auto* opening = Animated<HUDShopOpeningPack>(chest, UIComponent::AnimationType::None);
    // A new material is created on each build, so two built panels do not share one.
    opening->uiFillMaterialReference = std::make_shared<render::Material>("UI/PackFill", "PackFill");
    auto* button = Child(chest->GetTransform(), "ChestButton");
    Stretch(button);
    Fill(button, kWhite);  // the pack's picture, untinted
    button->GetGameObject().AddComponent<ui::Button>();
    // The caption is centred 110 units below the middle of the 200-high chest area, so it
    // straddles the bottom edge.
    Label(button->GetTransform(), "Label", {0, -110}, {260, 40}, 26, kInk, "tap_to_open");
    TranslateNamed(chest->GetTransform(), {"ChestButton"});
}

void BuildRewards(GameObject& root) {
    auto* popup = root.AddComponent<ShowRewardsPopup>();
    popup->canHideWithBack = false;
    Transform& panel = Frame(root, *popup, "rewards", {720, 520});
    auto* container = Child(panel, "RewardsContainer");
    Stretch(container);
    // These six panels are siblings stretched over the same container, so they lie on top of one
    // another. Each has its own name and component, by which the reward kinds can be told apart.
    BuildItemPanel<HUDCosmeticReward>(container->GetTransform(), "CosmeticReward");
    BuildItemPanel<HUDPetReward>(container->GetTransform(), "PetReward");
    BuildItemPanel<HUDEmoteReward>(container->GetTransform(), "EmoteReward");
    BuildCurrencyPanel<HUDGoldReward>(container->GetTransform(), "GoldReward", kPrice, "Textures/RewardIcons/coins");
    BuildCurrencyPanel<HUDGemsReward>(container->GetTransform(), "GemsReward", {0.35f, 0.75f, 0.9f, 1},
                                      "Textures/RewardIcons/gems");
    BuildPackPanel(container->GetTransform());
    auto* ok = Child(panel, "OKHolder");
    Position(ok, kCentre, {0, -220}, {240, 70});
    // The holder is the animated element, not the button, so the button pops in and out with its
    // parent. The popup keeps the holder in confirmationUIComponent.
    popup->confirmationUIComponent = Animated(ok, UIComponent::AnimationType::PopInOut);
    LabelButton(ok->GetTransform(), "OKButton", "ok", {0, 0}, {240, 70}, kConfirm, [] {});
    // The title is translated here because it carries the text "rewards"; the purchase popups pass
    // an empty title.
    TranslateNamed(panel, {"Title", "OKButton"});
}

// One row ties a popup type to its template path and builder, which keeps the engine's templates
// and the popup registry in step.
struct Entry {
    PopupType type;
    const char* path;
    engine::Engine::TemplateBuilder build;
};

// A fresh table is returned on each call, so Register can move the builders out without affecting
// a later call or AddTo. A new popup needs one row here to be covered by both.
std::vector<Entry> Entries() {
    using T = MetaPopupTemplates;
    return {
        {PopupType::CosmeticBuyConfirmation, T::kBuyCosmeticPopup, BuildItemBuy<ShopBuyCosmeticPopup>},
        {PopupType::EmoteBuyConfirmation, T::kBuyEmotePopup, BuildItemBuy<ShopBuyEmotePopup>},
        {PopupType::PetBuyConfirmation, T::kBuyPetPopup, BuildItemBuy<ShopBuyPetPopup>},
        {PopupType::GemsBuyConfirmation, T::kBuyGemsPopup, BuildCurrencyBuy<ShopBuyGemsPopup>},
        {PopupType::GoldBuyConfirmation, T::kBuyGoldPopup, BuildCurrencyBuy<ShopBuyGoldPopup>},
        {PopupType::PackItemsBuyConfirmation, T::kBuyPackItemsPopup, BuildPackItemsBuy},
        {PopupType::PackBuyConfirmation, T::kBuyPackPopup, BuildPackBuy},
        {PopupType::PackSuitConfirmation, T::kBuySuitPopup, BuildSuitBuy},
        {PopupType::ShowRewards, T::kShowRewardsPopup, BuildRewards},
        {PopupType::FishingQuests, T::kQuestsPopup, QuestsPopupTemplates::BuildPopup},
    };
}

}  // namespace

// A path that already has a template keeps it, so an earlier registration wins and these entries
// can be registered again without replacing anything.
void MetaPopupTemplates::Register(engine::Engine& e) {
    for (auto& entry : Entries())
        if (!e.HasTemplate(entry.path)) e.RegisterTemplate(entry.path, std::move(entry.build));
    // The reward card is a part of a popup and has no PopupType, so it is registered on its own
    // and not through the table.
    if (!e.HasTemplate(ShopBuyPackItemsPopup::kRewardItemEntry))
        e.RegisterTemplate(ShopBuyPackItemsPopup::kRewardItemEntry, BuildRewardItemEntry);
    QuestsPopupTemplates::Register(e);
    DailyRewardsTemplates::Register(e);
    ShopTemplates::Register(e);
    CosmeticRoomTemplates::Register(e);
}

// Types already present in the registry keep their path; the table just fills the gaps.
void MetaPopupTemplates::AddTo(PopupDataAsset& registry) {
    for (const auto& entry : Entries())
        if (!registry.popupsData.count(entry.type)) registry.popupsData[entry.type] = entry.path;
    // Must come after the loop so that the entries just added are included.
    registry.popupsData.OnBeforeSerialize();
}
