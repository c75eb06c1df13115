/*
 * Builds the fishing screens in code: objects, layout, labels and the components that drive them.
 * BuildHud creates the HUD buttons, the inventory and both shop counters at once, while Register
 * stores builders by path so that cards and popups can be made later on demand. AddTo tells the
 * popup registry which path belongs to which popup type. Components look up many of their parts by
 * name, so the child names here are a contract: renaming one means changing its lookup too.
 */
#include "fishing/FishingCollectionTemplates.h"

#include <string>
#include <vector>

#include "fishing/FishingArrow.h"
#include "fishing/FishShopBuyComponent.h"
#include "fishing/FishShopCredits.h"
#include "fishing/FishShopItemBuyEntry.h"
#include "fishing/FishShopItemSellEntry.h"
#include "fishing/FishShopSellButton.h"
#include "ui/effects/UIShineEffect.h"
#include "fishing/FishShopSellComponent.h"
#include "fishing/FishShopTabButton.h"
#include "fishing/FishingBuyConfirmationPopup.h"
#include "fishing/FishingInventoryEntry.h"
#include "fishing/FishingInventoryPreview.h"
#include "fishing/FishingInventoryWidget.h"
#include "fishing/FishingModeGroup.h"
#include "fishing/FishingSellConfirmationPopup.h"
#include "fishing/FishingWikiItemPopup.h"
#include "fishing/FishingWikiPopup.h"
#include "fishing/HUDFishingWiki.h"
#include "fishing/WikiEntry.h"
#include "fishing/WikiFilterDropdown.h"
#include "ui/tweens/CanvasGroupFader.h"
#include "ui/tweens/RotateAnimation.h"
#include "ui/tweens/ScaleAnimation.h"
#include "fishing/HUDFishingLimit.h"
#include "fishing/HUDInventoryButton.h"
#include "ui/Layout.h"
#include "meta/MetaParts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Toggle.h"
#include "ui/tabs/TabButton.h"
#include "ui/tabs/TabGroup.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace layout;
using namespace metaparts;

namespace {

const Color kSlot{0.85f, 0.87f, 0.92f, 1};
// The last channel is opacity; at 0.55 the marker tints the card and still lets it show through.
const Color kSelected{0.98f, 0.8f, 0.2f, 0.55f};
const Color kRibbon{0.75f, 0.15f, 0.2f, 1};
const Color kHudButton{0.12f, 0.3f, 0.45f, 1};
const Color kTab{0.55f, 0.6f, 0.7f, 1};

// The position is measured from the parent's centre. The fill ignores raycasts, so a box laid over
// a button doesn't swallow its taps.
ui::RectTransform* Box(Transform& parent, const char* name, Vector2 at, Vector2 size, Color c) {
    auto* rt = Child(parent, name);
    Position(rt, kCentre, at, size);
    Fill(rt, c)->raycastTarget = false;
    return rt;
}

// A flag with a caption, switched off to start with.
void Flag(Transform& parent, const char* name, Vector2 at, Vector2 size, Color c, const char* caption) {
    auto* rt = Box(parent, name, at, size, c);
    Label(rt->GetTransform(), "Caption", {0, 0}, size, 16, kWhite, caption);
    // Switching off the box hides the caption with it, since the label is its child.
    rt->GetGameObject().SetActive(false);
}

// The column count is fixed, so the cell size, the gaps and the list width have to fit together:
// five inventory cells take 5 x 140 + 4 x 10 = 740, the full width of that list. The group is
// returned so that callers can replace the default gap of 10.
ui::GridLayoutGroup* Grid(ui::RectTransform* rt, Vector2 cell, int columns) {
    auto* grid = rt->GetGameObject().AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = {10, 10};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    return grid;
}

// "Image", "Name", "Quantity", "Weight", "Selected", "MaxWeightRibbon", "Equipped".
void BuildInventoryEntry(GameObject& root) {
    auto* rt = Rect(root);
    rt->SetSizeDelta({140, 160});
    Fill(rt, kSlot);
    // The button sits on the root, which makes the whole card the tap area.
    root.AddComponent<ui::Button>();
    Transform& t = root.GetTransform();
    Box(t, "Selected", {0, 0}, {140, 160}, kSelected)->GetGameObject().SetActive(false);
    Box(t, "Image", {0, 25}, {90, 70}, {0.25f, 0.5f, 0.7f, 1});
    Label(t, "Name", {0, -35}, {134, 44}, 16, kInk, "");
    Label(t, "Quantity", {45, 65}, {50, 24}, 18, kInk, "");
    Label(t, "Weight", {0, -66}, {134, 22}, 15, kInk, "");
    Flag(t, "MaxWeightRibbon", {0, 65}, {90, 22}, kRibbon, "MAX");
    // Shares its place with the ribbon above, so showing both at once would print one over the
    // other.
    auto* equipped = Label(t, "Equipped", {0, 65}, {134, 22}, 15, {0.1f, 0.55f, 0.25f, 1}, "EQUIPPED");
    equipped->GetGameObject().SetActive(false);
    Animated<FishingInventoryEntry>(rt, UIComponent::AnimationType::None);
}

// The x offset is taken from the centre of the row. The component is returned so that the caller
// can add it to its tab group.
TabButton* Tab(Transform& row, const char* name, const char* caption, float x) {
    auto* rt = Child(row, name);
    Position(rt, kCentre, {x, 0}, {180, 50});
    Fill(rt, kTab);
    rt->GetGameObject().AddComponent<ui::Button>();
    Label(rt->GetTransform(), "Label", {0, 0}, {170, 44}, 22, kWhite, caption);
    return rt->GetGameObject().AddComponent<TabButton>();
}

void BuildInventoryScreen(Transform& hud) {
    GameObject* root = GameObject::Create("FishingInventoryWidget", &hud);
    auto* widget = root->AddComponent<FishingInventoryWidget>();
    // The widget gets a path, not an object, so the builder must be registered under this same
    // constant before the widget can make entries.
    widget->entryPrefab = FishingCollectionTemplates::kInventoryEntry;
    Transform& panel = Frame(*root, *widget, "INVENTORY", {1180, 720});
    auto* inventory = Child(panel, "Inventory");
    Position(inventory, kCentre, {-200, -20}, {740, 620});
    auto* tabs = inventory->GetGameObject().AddComponent<TabGroup>();
    auto* row = Child(inventory->GetTransform(), "TabButtons");
    Position(row, kCentre, {0, 280}, {740, 50});
    // The pages are named after the item kinds; the fish page is the default (second) tab.
    const struct {
        const char *tab, *page, *caption;
    } pages[] = {{"RodTab", "Rod", "RODS"}, {"FishTab", "Fish", "FISH"}, {"BackpackTab", "Backpack", "BASKETS"}};
    // Remembers each page's entry list so that the widget can be given all three after the loop;
    // the index follows the order of the table above.
    engine::Ref<Transform> containers[3];
    for (int i = 0; i < 3; ++i) {
        // The tab and its page are added in the same pass, which keeps equal indexes in both lists
        // paired. The three tabs land at x = -200, 0 and 200.
        tabs->tabButtons.emplace_back(Tab(row->GetTransform(), pages[i].tab, pages[i].caption, -200.0f + 200.0f * i));
        auto* page = Child(inventory->GetTransform(), pages[i].page);
        Position(page, kCentre, {0, -30}, {740, 540});
        auto* list = Child(page->GetTransform(), "Entries");
        Position(list, kCentre, {0, 0}, {740, 540});
        Grid(list, {140, 160}, 5);
        containers[i] = &list->GetTransform();
        tabs->tabsContent.emplace_back(&page->GetGameObject());
    }
    widget->rodsEntriesContainer = containers[0];
    widget->fishEntriesContainer = containers[1];
    widget->backpacksEntriesContainer = containers[2];
    // The result is used without a check, so this name has to match the fish page's name in the
    // table. The tab is called FishTab and doesn't compete with it.
    Transform* fishPage = inventory->GetTransform().FindBreadthFirst("Fish");
    auto* noFish = Label(*fishPage, "NoFish", {0, 0}, {600, 60}, 30, kInk, "No fish yet: cast your rod at the lake!");
    // Starts hidden, and the widget is given the object so that it can switch the message later.
    noFish->GetGameObject().SetActive(false);
    widget->noFishGameObject = &noFish->GetGameObject();

    // "Name", "Rarity", "Quantity", "Weight", "Image", "SelectItem", "MaxWeightRibbon", "ReleaseButton", "EquipButton".
    auto* previewRt = Child(panel, "Preview");
    Position(previewRt, kCentre, {385, -20}, {360, 620});
    Fill(previewRt, kCard);
    Transform& p = previewRt->GetTransform();
    Box(p, "Image", {0, 170}, {220, 170}, {0.25f, 0.5f, 0.7f, 1});
    Label(p, "SelectItem", {0, 170}, {320, 60}, 24, kInk, "Select an item");
    Label(p, "Name", {0, 40}, {330, 70}, 28, kInk, "");
    Label(p, "Rarity", {0, -15}, {330, 34}, 24, kInk, "");
    Label(p, "Quantity", {0, -55}, {330, 30}, 22, kInk, "");
    Label(p, "Weight", {0, -90}, {330, 30}, 22, kInk, "");
    Flag(p, "MaxWeightRibbon", {0, 270}, {200, 30}, kRibbon, "MAX WEIGHT");
    LabelButton(p, "EquipButton", "EQUIP", {0, -230}, {240, 64}, kConfirm, [] {});
    // Takes the same place as the equip button, so only one of the two can be shown usefully at a
    // time.
    LabelButton(p, "ReleaseButton", "RELEASE", {0, -230}, {240, 64}, kCancel, [] {});
    previewRt->GetGameObject().AddComponent<ui::CanvasGroup>();
    widget->previewMenu = previewRt->GetGameObject().AddComponent<FishingInventoryPreview>();
    engine::Ref<FishingInventoryWidget> self(widget);
    // The handler captures a reference to the widget and checks it on each click, so a click after
    // the widget is gone does nothing.
    LabelButton(panel, "CloseButton", "X", {550, 320}, {60, 60}, kCancel, [self] {
        if (auto* w = self.Get()) w->Hide(false);
    });
}

// The card parts both shop cards share: "ItemImage", "RarityImage", "ItemNameLabel", "EntryDeactivated".
Transform& ShopCard(GameObject& root) {
    auto* rt = Rect(root);
    // This size is repeated in the shop grid's cells, in the dimming overlays and in the sell
    // highlight; change them together or the layers stop lining up.
    rt->SetSizeDelta({200, 250});
    Fill(rt, kSlot);
    Transform& t = root.GetTransform();
    Box(t, "RarityImage", {0, 40}, {180, 130}, kWhite);
    Box(t, "ItemImage", {0, 40}, {130, 90}, {0.25f, 0.5f, 0.7f, 1});
    Label(t, "ItemNameLabel", {0, -50}, {190, 50}, 18, kInk, "");
    // Handing back the root's transform lets each card builder add its own parts beside the shared
    // ones.
    return t;
}

// Covers the whole shop card with a translucent grey that starts switched off. Being a Box, it
// only dims the card and doesn't block taps; a card that must not react needs its button disabled
// as well.
void Dim(Transform& t, const char* name, const char* caption) {
    auto* rt = Box(t, name, {0, 0}, {200, 250}, {0.2f, 0.2f, 0.25f, 0.45f});
    Label(rt->GetTransform(), "Caption", {0, 40}, {190, 40}, 18, kWhite, caption);
    rt->GetGameObject().SetActive(false);
}

void BuildBuyCard(GameObject& root) {
    Transform& t = ShopCard(root);
    Label(t, "LevelRequired", {0, 100}, {190, 26}, 16, kInk, "");
    // The three overlays cover the same area, one for each reason a card can be unavailable. All
    // start off, so a new card looks available until its entry component decides otherwise.
    Dim(t, "EntryDeactivated", "");
    Dim(t, "EntryRequiredLevel", "LOCKED");
    Dim(t, "EntryPurchased", "OWNED");
    // Buying has its own button inside the card, unlike the sell card, where the root itself is
    // the button.
    auto* buy = Child(t, "BuyButton");
    Position(buy, kCentre, {0, -100}, {170, 40});
    Fill(buy, kConfirm);
    buy->GetGameObject().AddComponent<ui::Button>();
    Label(buy->GetTransform(), "CostLabel", {0, 0}, {160, 36}, 18, kWhite, "");
    Animated<FishShopItemBuyEntry>(Rect(root), UIComponent::AnimationType::PopInOut);
}

void BuildSellCard(GameObject& root) {
    Transform& t = ShopCard(root);
    // FishShopItemSellEntry takes the button from its own object, so it has to be on the root and
    // not on a child.
    root.AddComponent<ui::Button>();
    Box(t, "Highlight", {0, 0}, {200, 250}, kSelected)->GetGameObject().SetActive(false);
    Label(t, "WeightLabel", {0, -80}, {190, 26}, 18, kInk, "");
    Label(t, "SellPriceLabel", {0, -108}, {190, 26}, 18, kInk, "");
    Flag(t, "Ribbon", {0, 110}, {150, 24}, kRibbon, "MAX WEIGHT");
    Dim(t, "EntryDeactivated", "");
    Animated<FishShopItemSellEntry>(Rect(root), UIComponent::AnimationType::PopInOut);
}

// Builds the part both counters share: the frame, credits, card grid, empty message and close
// button. The new component comes back through shop and the panel as the return value, so the
// caller can add its own controls without searching for either.
template <class Shop>
Transform& ShopFrame(Transform& hud, const char* name, const char* title, Shop*& shop) {
    GameObject* root = GameObject::Create(name, &hud);
    shop = root->AddComponent<Shop>();
    Transform& panel = Frame(*root, *shop, title, {1000, 680});
    auto* credits = Child(panel, "Credits");
    Position(credits, kCentre, {-360, 235}, {220, 44});
    Fill(credits, kHudButton);
    Label(credits->GetTransform(), "CreditsAmount", {0, 0}, {210, 40}, 24, {0.98f, 0.85f, 0.3f, 1}, "");
    credits->GetGameObject().AddComponent<FishShopCredits>();
    auto* list = Child(panel, "EntriesParent");
    Position(list, kCentre, {0, -60}, {940, 460});
    // Replaces the default gaps. Four cards with gaps of 30 need 4 x 200 + 3 x 30 = 890 of the 940
    // available; a fifth column would not fit.
    Grid(list, {200, 250}, 4)->spacing = {30, 20};
    // Hidden at first, so the message doesn't show before the shop has looked for items.
    Label(panel, "NoItems", {0, 0}, {700, 60}, 30, kInk, "Nothing here yet")->GetGameObject().SetActive(false);
    engine::Ref<Shop> self(shop);
    LabelButton(panel, "CloseButton", "X", {460, 300}, {60, 60}, kCancel, [self] {
        if (auto* w = self.Get()) w->Hide(false);
    });
    return panel;
}

void BuildFishShop(Transform& hud) {
    FishShopBuyComponent* buy = nullptr;
    Transform& buyPanel = ShopFrame(hud, "FishShopBuy", "FISHING SHOP", buy);
    auto* row = Child(buyPanel, "TabButtons");
    Position(row, kCentre, {150, 235}, {400, 50});
    const struct {
        const char* name;
        DataFishingType type;
        const char* caption;
        float x;
    } tabs[] = {{"RodTab", DataFishingType::Rod, "RODS", -100},
                {"BackpackTab", DataFishingType::Backpack, "BASKETS", 100}};
    for (const auto& tab : tabs) {
        auto* rt = Child(row->GetTransform(), tab.name);
        Position(rt, kCentre, {tab.x, 0}, {180, 50});
        Fill(rt, kTab);
        rt->GetGameObject().AddComponent<ui::Button>();
        Label(rt->GetTransform(), "Label", {0, 0}, {170, 44}, 22, kWhite, tab.caption);
        // The type is set after the component exists. That works because the tab reads it on each
        // click and in SetSprite, not while it is being created.
        rt->GetGameObject().AddComponent<FishShopTabButton>()->type = tab.type;
    }

    FishShopSellComponent* sell = nullptr;
    Transform& sellPanel = ShopFrame(hud, "FishShopSell", "SELL FISH", sell);
    auto* all = Child(sellPanel, "SelectAll");
    Position(all, kCentre, {-120, 235}, {44, 44});
    Fill(all, kWhite);
    auto* check = Child(all->GetTransform(), "Checkmark");
    Position(check, kCentre, {0, 0}, {30, 30});
    auto* mark = Fill(check, kConfirm);
    // The mark lets taps through to the white box below it, which belongs to the toggle.
    mark->raycastTarget = false;
    // As the toggle's graphic, the mark shows whether it is on.
    all->GetGameObject().AddComponent<ui::Toggle>()->graphic = mark;
    Label(sellPanel, "SelectAllLabel", {0, 235}, {180, 40}, 22, kInk, "SELECT ALL");
    auto* sellButton = Child(sellPanel, "SellButton");
    Position(sellButton, kCentre, {300, 235}, {260, 50});
    Fill(sellButton, kConfirm);
    sellButton->GetGameObject().AddComponent<ui::Button>();
    // The strip starts centred on the button's left edge: the button is 260 wide, so that edge is
    // at -130.
    Box(sellButton->GetTransform(), "Shine", {-130, 0}, {36, 50}, {1, 1, 1, 0.35f});
    sellButton->GetGameObject().AddComponent<UIShineEffect>();
    // FishShopSellButton finds this label by type, as the text among its children. Another text
    // added under the button could be picked up instead.
    Label(sellButton->GetTransform(), "Label", {0, 0}, {250, 46}, 22, kWhite, "");
    // Left switched on here; FishShopSellButton::Render shows or hides it along with the button's
    // interactable state.
    Box(sellButton->GetTransform(), "DeactivatedGameObject", {0, 0}, {260, 50}, {0.3f, 0.3f, 0.3f, 0.6f});
    Animated<FishShopSellButton>(sellButton, UIComponent::AnimationType::None);
}

// "ItemImage", "ItemName", "ItemRarity", "PriceLabel", "ConfirmButton", "ConfirmDisabled".
void BuildBuyConfirmation(GameObject& root) {
    // The popup component comes before the frame because Frame takes it as an argument.
    auto* popup = root.AddComponent<FishingBuyConfirmationPopup>();
    Transform& panel = Frame(root, *popup, "BUY", {560, 480});
    Box(panel, "ItemImage", {0, 100}, {180, 120}, {0.25f, 0.5f, 0.7f, 1});
    Label(panel, "ItemName", {0, -5}, {500, 60}, 30, kInk, "");
    Label(panel, "ItemRarity", {0, -55}, {500, 34}, 24, kInk, "");
    Label(panel, "PriceLabel", {0, -95}, {500, 34}, 26, kInk, "");
    engine::Ref<FishingBuyConfirmationPopup> self(popup);
    // The handler is empty on purpose: FishingBuyConfirmationPopup::OnInit finds this button by
    // name and adds the real listener.
    auto* confirm = LabelButton(panel, "ConfirmButton", "BUY", {120, -180}, {200, 64}, kConfirm, [] {});
    // A child of the confirm button and of the same size, so it covers the button exactly and
    // moves with it.
    Box(confirm->GetTransform(), "ConfirmDisabled", {0, 0}, {200, 64}, {0.3f, 0.3f, 0.3f, 0.7f})
        ->GetGameObject()
        .SetActive(false);
    LabelButton(panel, "CancelButton", "CANCEL", {-120, -180}, {200, 64}, kCancel, [self] {
        if (auto* p = self.Get()) p->Hide(false);
    });
}

// "DescriptionLabel", "ConfirmButton", "CancelButton".
void BuildSellConfirmation(GameObject& root) {
    auto* popup = root.AddComponent<FishingSellConfirmationPopup>();
    Transform& panel = Frame(root, *popup, "SELL", {560, 360});
    Label(panel, "DescriptionLabel", {0, 20}, {500, 120}, 28, kInk, "");
    LabelButton(panel, "ConfirmButton", "SELL", {120, -110}, {200, 64}, kConfirm, [] {});
    LabelButton(panel, "CancelButton", "CANCEL", {-120, -110}, {200, 64}, kCancel, [] {});
}

// "WikiImage", "RarityImage", "Hover" with "HoverNameText", "IsNew", "Ribbon".
void BuildWikiEntry(GameObject& root) {
    auto* rt = Rect(root);
    rt->SetSizeDelta({150, 150});
    Fill(rt, kSlot);
    root.AddComponent<ui::Button>();
    Transform& t = root.GetTransform();
    Box(t, "RarityImage", {0, 0}, {140, 140}, kWhite);
    Box(t, "WikiImage", {0, 0}, {110, 80}, {0.25f, 0.5f, 0.7f, 1});
    Flag(t, "IsNew", {-40, 58}, {64, 28}, {0.9f, 0.25f, 0.3f, 1}, "NEW");
    Flag(t, "Ribbon", {20, -60}, {110, 22}, kRibbon, "MAX WEIGHT");
    // At y = 95 with a height of 40 the name plate spans 75 to 115. The card's upper edge is at
    // 75, so the plate sits right on top of it and leaves the picture free.
    auto* hover = Box(t, "Hover", {0, 95}, {170, 40}, {0.1f, 0.1f, 0.15f, 0.9f});
    // The fader works on a canvas group, which fades the plate and its text as one.
    hover->GetGameObject().AddComponent<ui::CanvasGroup>();
    auto* scale = hover->GetGameObject().AddComponent<ScaleAnimation>();
    // Both tweens wait to be started and run once. With playOnEnable they would play whenever the
    // plate is switched on, and the shared duration of 0.2 keeps them in step.
    scale->playOnEnable = false;
    scale->loop = false;
    scale->duration = 0.2f;
    auto* fade = hover->GetGameObject().AddComponent<CanvasGroupFader>();
    fade->playOnEnable = false;
    fade->loop = false;
    fade->duration = 0.2f;
    Label(hover->GetTransform(), "HoverNameText", {0, 0}, {160, 36}, 18, kWhite, "");
    Animated<WikiEntry>(rt, UIComponent::AnimationType::PopInOut);
}

void BuildRarityDropdown(Transform& parent) {
    auto* rt = Child(parent, "RarityDropdown");
    Position(rt, kCentre, {0, 0}, {260, 50});
    Fill(rt, kTab);
    rt->GetGameObject().AddComponent<ui::Button>();
    Transform& t = rt->GetTransform();
    Box(t, "DropdownImage", {-100, 0}, {36, 36}, kWhite);
    Label(t, "DropdownLabel", {10, 0}, {170, 44}, 22, kWhite, "All");
    auto* arrow = Box(t, "DropdownArrow", {110, 0}, {24, 24}, kWhite);
    // When the arrow picture isn't packaged, the plain white box stays as it is.
    if (auto* picture = arrow->GetGameObject().GetComponent<ui::Image>()) fishingarrow::Show(*picture);
    auto* rotate = arrow->GetGameObject().AddComponent<RotateAnimation>();
    rotate->duration = 0.2f;
    auto* list = Child(t, "DropdownContent");
    // With the pivot on the top edge, the list unfolds downwards when scaled. The offset of -25 is
    // half the button's height of 50, so the list starts at the button's lower edge.
    list->SetPivot({0.5f, 1});
    Position(list, kCentre, {0, -25}, {260, 6 * 46});
    list->SetPivot({0.5f, 1});
    Fill(list, kCard);
    auto* scale = list->GetGameObject().AddComponent<ScaleAnimation>();
    scale->playOnEnable = false;
    scale->loop = false;
    scale->duration = 0.2f;
    auto* content = Child(list->GetTransform(), "Content");
    Position(content, kCentre, {0, -3 * 46}, {260, 6 * 46});
    // None stands for no rarity filter, which is why its caption is All. A new choice also needs
    // the loop count and the list heights below raised, since both are written out for six rows.
    const struct {
        DataRarity rarity;
        const char* caption;
    } choices[] = {{DataRarity::None, "All"},  {DataRarity::Common, "Common"}, {DataRarity::Uncommon, "Uncommon"},
                   {DataRarity::Rare, "Rare"}, {DataRarity::Epic, "Epic"},     {DataRarity::Legendary, "Legendary"}};
    for (int i = 0; i < 6; ++i) {
        auto* row = Child(content->GetTransform(), choices[i].caption);
        // Rows are 46 apart and centred in their slots: the content is 276 high, so the first is
        // at 138 - 23 = 115 and the last at 115 - 5 x 46 = -115. A row height of 42 leaves a gap
        // of 4.
        Position(row, kCentre, {0, 3 * 46 - 23 - 46.0f * i}, {250, 42});
        // Invisible, but it gives the row's button a surface to hit, as the visible background is
        // a Box and ignores taps.
        Fill(row, {0, 0, 0, 0});
        row->GetGameObject().AddComponent<ui::Button>();
        Box(row->GetTransform(), "ItemBackground", {0, 0}, {250, 42}, kWhite);
        Label(row->GetTransform(), "Label", {0, 0}, {240, 40}, 20, kInk, choices[i].caption);
        auto* entry = row->GetGameObject().AddComponent<WikiFilterEntry>();
        entry->filterType = FilterType::Rarity;
        entry->rarityFilter = choices[i].rarity;
    }
    rt->GetGameObject().AddComponent<WikiFilterDropdown>()->filterType = FilterType::Rarity;
}

// "WikiContent", "NoItems", "FilterContainer".
void BuildWiki(GameObject& root) {
    auto* popup = root.AddComponent<FishingWikiPopup>();
    Transform& panel = Frame(root, *popup, "FISHING WIKI", {1100, 720});
    auto* content = Child(panel, "WikiContent");
    Position(content, kCentre, {0, -50}, {1040, 560});
    // Six columns with gaps of 24 take 6 x 150 + 5 x 24 = 1020 of the 1040 available.
    Grid(content, {150, 150}, 6)->spacing = {24, 24};
    auto* none = Child(panel, "NoItems");
    Position(none, kCentre, {0, -50}, {700, 60});
    Label(none->GetTransform(), "Label", {0, 0}, {700, 60}, 30, kInk, "No fish of that kind");
    // The empty message is a component of its own so that it can fade in and out, where the shops
    // just switch theirs on and off.
    Animated<UIComponent>(none, UIComponent::AnimationType::FadeInOut);
    auto* filters = Child(panel, "FilterContainer");
    Position(filters, kCentre, {-380, 270}, {260, 50});
    BuildRarityDropdown(filters->GetTransform());
    engine::Ref<FishingWikiPopup> self(popup);
    LabelButton(panel, "CloseButton", "X", {500, 310}, {60, 60}, kCancel, [self] {
        if (auto* p = self.Get()) p->Hide(false);
    });
}

// "WikiitemImage", "WikiItemRarityImage", "WikiItemNameLabel", "WikiItemWeightLabel",
// "WikiItemHighestWeightLabel", "WikiItemRarityLabel", "Ribbon".
void BuildWikiItem(GameObject& root) {
    auto* popup = root.AddComponent<FishingWikiItemPopup>();
    Transform& panel = Frame(root, *popup, "", {560, 520});
    Box(panel, "WikiItemRarityImage", {0, 120}, {260, 180}, kWhite);
    Box(panel, "WikiitemImage", {0, 120}, {200, 130}, {0.25f, 0.5f, 0.7f, 1});
    Flag(panel, "Ribbon", {0, 225}, {220, 30}, kRibbon, "MAX WEIGHT");
    Label(panel, "WikiItemNameLabel", {0, -10}, {500, 50}, 34, kInk, "");
    Label(panel, "WikiItemRarityLabel", {0, -55}, {500, 34}, 26, kInk, "");
    Label(panel, "WikiItemWeightLabel", {0, -100}, {500, 34}, 26, kInk, "");
    Label(panel, "WikiItemHighestWeightLabel", {0, -140}, {500, 34}, 26, kInk, "");
    engine::Ref<FishingWikiItemPopup> self(popup);
    // The same close handling as the other popups, with an OK button at the bottom in place of the
    // corner X.
    LabelButton(panel, "CloseButton", "OK", {0, -210}, {200, 60}, kConfirm, [self] {
        if (auto* p = self.Get()) p->Hide(false);
    });
}

// Ties a popup type to the path of its template and to the function that builds it.
struct PopupEntry {
    PopupType type;
    const char* path;
    engine::Engine::TemplateBuilder build;
};

// Register and AddTo both read this one table, so a type can't point to a path that has a
// different builder. A new popup needs only a row here. The list is made afresh on each call, so a
// caller may change or empty its copy.
std::vector<PopupEntry> Popups() {
    return {{PopupType::FishingBuyConfirmation, "Prefabs/UI/Fishing/Popups/FishingBuyConfirmationPopup",
             BuildBuyConfirmation},
            {PopupType::FishingSellConfirmation, "Prefabs/UI/Fishing/Popups/FishingSellConfirmationPopup",
             BuildSellConfirmation},
            {PopupType::FishingWiki, "Prefabs/UI/Fishing/Popups/FishingWikiPopup", BuildWiki},
            {PopupType::FishingWikiItem, "Prefabs/UI/Fishing/Popups/FishingWikiItemPopup", BuildWikiItem}};
}

void BuildHudButtons(Transform& hud) {
    GameObject* group = GameObject::Create("HUDFishingCollection", &hud);
    // Stretched over its parent so that the corner anchors of the buttons below refer to the full
    // HUD area.
    Stretch(Rect(*group));
    group->AddComponent<FishingModeGroup>();
    Transform& g = group->GetTransform();

    auto* inventory = Child(g, "HUDInventoryButton");
    // Anchored to the lower right corner, so the offset of -300, 80 holds at any screen size.
    inventory->SetAnchors({1, 0}, {1, 0});
    inventory->SetAnchoredPosition({-300, 80});
    inventory->SetSizeDelta({120, 120});
    Fill(inventory, kHudButton);
    inventory->GetGameObject().AddComponent<ui::Button>();
    Label(inventory->GetTransform(), "Label", {0, 10}, {110, 40}, 20, kWhite, "BAG");
    Label(inventory->GetTransform(), "HotKey", {0, -40}, {40, 24}, 16, kWhite, "I");
    auto* limit = Child(inventory->GetTransform(), "HUDFishingLimit");
    Position(limit, kCentre, {0, -25}, {110, 30});
    Label(limit->GetTransform(), "LimitLabel", {0, 0}, {110, 30}, 22, {0.98f, 0.85f, 0.3f, 1}, "0/6");
    Animated<HUDFishingLimit>(limit, UIComponent::AnimationType::None);
    Animated<HUDInventoryButton>(inventory, UIComponent::AnimationType::None);

    auto* wiki = Child(g, "HUDFishingWiki");
    wiki->SetAnchors({1, 0}, {1, 0});
    // The wiki button is 130 further left than the bag button; both are 120 wide, which leaves a
    // gap of 10.
    wiki->SetAnchoredPosition({-430, 80});
    wiki->SetSizeDelta({120, 120});
    Fill(wiki, kHudButton);
    wiki->GetGameObject().AddComponent<ui::Button>();
    Label(wiki->GetTransform(), "Label", {0, 0}, {110, 40}, 20, kWhite, "WIKI");
    Animated<HUDFishingWiki>(wiki, UIComponent::AnimationType::None);
}

}  // namespace

// Creates live objects on each call, with no check for existing ones, so a second call on the same
// HUD would double the screens.
void FishingCollectionTemplates::BuildHud(Transform& hud) {
    BuildHudButtons(hud);
    BuildInventoryScreen(hud);
    BuildFishShop(hud);
}

// A path that already has a template is left alone, so a builder registered earlier takes
// precedence and repeated calls change nothing. Cards and popups can be instantiated only after
// their paths are known to the engine.
void FishingCollectionTemplates::Register(engine::Engine& e) {
    const std::vector<std::pair<const char*, engine::Engine::TemplateBuilder>> templates = {
        {kInventoryEntry, BuildInventoryEntry},
        {FishShopBuyComponent::kEntryTemplate, BuildBuyCard},
        {FishShopSellComponent::kEntryTemplate, BuildSellCard},
        {FishingWikiPopup::kEntryTemplate, BuildWikiEntry},
    };
    for (const auto& [path, build] : templates)
        if (!e.HasTemplate(path)) e.RegisterTemplate(path, build);
    // Loops by non-const reference so that each builder can be moved out of the temporary list
    // instead of copied.
    for (auto& popup : Popups())
        if (!e.HasTemplate(popup.path)) e.RegisterTemplate(popup.path, std::move(popup.build));
}

// Fills in only the types that have no path yet, so entries already in the registry win over
// these. It stores just the path; the builder for it comes from Register.
void FishingCollectionTemplates::AddTo(PopupDataAsset& registry) {
    for (const auto& popup : Popups())
        if (!registry.popupsData.count(popup.type)) registry.popupsData[popup.type] = popup.path;
}
