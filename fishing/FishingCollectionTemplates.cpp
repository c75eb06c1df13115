#include "fishing/FishingCollectionTemplates.h"

#include <string>
#include <vector>

#include "fishing/FishingInventoryEntry.h"
#include "fishing/FishingInventoryPreview.h"
#include "fishing/FishingInventoryWidget.h"
#include "fishing/FishingModeGroup.h"
#include "fishing/HUDFishingLimit.h"
#include "fishing/HUDInventoryButton.h"
#include "meta/MetaLayout.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/tabs/TabButton.h"
#include "ui/tabs/TabGroup.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace metalayout;

namespace {

const Color kSlot{0.85f, 0.87f, 0.92f, 1};
const Color kSelected{0.98f, 0.8f, 0.2f, 0.55f};
const Color kRibbon{0.75f, 0.15f, 0.2f, 1};
const Color kHudButton{0.12f, 0.3f, 0.45f, 1};
const Color kTab{0.55f, 0.6f, 0.7f, 1};

ui::RectTransform* Box(Transform& parent, const char* name, Vector2 at, Vector2 size, Color c) {
  auto* rt = Child(parent, name);
  Place(rt, at, size);
  Fill(rt, c)->raycastTarget = false;
  return rt;
}

// A flag with a caption, switched off to start with.
void Flag(Transform& parent, const char* name, Vector2 at, Vector2 size, Color c, const char* caption) {
  auto* rt = Box(parent, name, at, size, c);
  Label(rt->GetTransform(), "Caption", {0, 0}, size, 16, kWhite, caption);
  rt->GetGameObject().SetActive(false);
}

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
  root.AddComponent<ui::Button>();
  Transform& t = root.GetTransform();
  Box(t, "Selected", {0, 0}, {140, 160}, kSelected)->GetGameObject().SetActive(false);
  Box(t, "Image", {0, 25}, {90, 70}, {0.25f, 0.5f, 0.7f, 1});
  Label(t, "Name", {0, -35}, {134, 44}, 16, kInk, "");
  Label(t, "Quantity", {45, 65}, {50, 24}, 18, kInk, "");
  Label(t, "Weight", {0, -66}, {134, 22}, 15, kInk, "");
  Flag(t, "MaxWeightRibbon", {0, 65}, {90, 22}, kRibbon, "MAX");
  auto* equipped = Label(t, "Equipped", {0, 65}, {134, 22}, 15, {0.1f, 0.55f, 0.25f, 1}, "EQUIPPED");
  equipped->GetGameObject().SetActive(false);
  Element<FishingInventoryEntry>(rt, UIComponent::AnimationType::None);
}

TabButton* Tab(Transform& row, const char* name, const char* caption, float x) {
  auto* rt = Child(row, name);
  Place(rt, {x, 0}, {180, 50});
  Fill(rt, kTab);
  rt->GetGameObject().AddComponent<ui::Button>();
  Label(rt->GetTransform(), "Label", {0, 0}, {170, 44}, 22, kWhite, caption);
  return rt->GetGameObject().AddComponent<TabButton>();
}

void BuildInventoryScreen(Transform& hud) {
  GameObject* root = GameObject::Create("FishingInventoryWidget", &hud);
  auto* widget = root->AddComponent<FishingInventoryWidget>();
  widget->entryPrefab = FishingCollectionTemplates::kInventoryEntry;
  Transform& panel = Frame(*root, *widget, "INVENTORY", {1180, 720});
  auto* inventory = Child(panel, "Inventory");
  Place(inventory, {-200, -20}, {740, 620});
  auto* tabs = inventory->GetGameObject().AddComponent<TabGroup>();
  auto* row = Child(inventory->GetTransform(), "TabButtons");
  Place(row, {0, 280}, {740, 50});
  // The pages are named after the item kinds; the fish page is the default (second) tab.
  const struct {
    const char *tab, *page, *caption;
  } pages[] = {{"RodTab", "Rod", "RODS"}, {"FishTab", "Fish", "FISH"}, {"BackpackTab", "Backpack", "BASKETS"}};
  engine::Ref<Transform> containers[3];
  for (int i = 0; i < 3; ++i) {
    tabs->tabButtons.emplace_back(Tab(row->GetTransform(), pages[i].tab, pages[i].caption, -200.0f + 200.0f * i));
    auto* page = Child(inventory->GetTransform(), pages[i].page);
    Place(page, {0, -30}, {740, 540});
    auto* list = Child(page->GetTransform(), "Entries");
    Place(list, {0, 0}, {740, 540});
    Grid(list, {140, 160}, 5);
    containers[i] = &list->GetTransform();
    tabs->tabsContent.emplace_back(&page->GetGameObject());
  }
  widget->rodsEntriesContainer = containers[0];
  widget->fishEntriesContainer = containers[1];
  widget->backpacksEntriesContainer = containers[2];
  Transform* fishPage = inventory->GetTransform().FindBreadthFirst("Fish");
  auto* noFish = Label(*fishPage, "NoFish", {0, 0}, {600, 60}, 30, kInk, "No fish yet: cast your rod at the lake!");
  noFish->GetGameObject().SetActive(false);
  widget->noFishGameObject = &noFish->GetGameObject();

  // "Name", "Rarity", "Quantity", "Weight", "Image", "SelectItem", "MaxWeightRibbon", "ReleaseButton", "EquipButton".
  auto* previewRt = Child(panel, "Preview");
  Place(previewRt, {385, -20}, {360, 620});
  Fill(previewRt, kCard);
  Transform& p = previewRt->GetTransform();
  Box(p, "Image", {0, 170}, {220, 170}, {0.25f, 0.5f, 0.7f, 1});
  Label(p, "SelectItem", {0, 170}, {320, 60}, 24, kInk, "Select an item");
  Label(p, "Name", {0, 40}, {330, 70}, 28, kInk, "");
  Label(p, "Rarity", {0, -15}, {330, 34}, 24, kInk, "");
  Label(p, "Quantity", {0, -55}, {330, 30}, 22, kInk, "");
  Label(p, "Weight", {0, -90}, {330, 30}, 22, kInk, "");
  Flag(p, "MaxWeightRibbon", {0, 270}, {200, 30}, kRibbon, "MAX WEIGHT");
  AddButton(p, "EquipButton", "EQUIP", {0, -230}, {240, 64}, kConfirm, [] {});
  AddButton(p, "ReleaseButton", "RELEASE", {0, -230}, {240, 64}, kCancel, [] {});
  previewRt->GetGameObject().AddComponent<ui::CanvasGroup>();
  widget->previewMenu = previewRt->GetGameObject().AddComponent<FishingInventoryPreview>();
  engine::Ref<FishingInventoryWidget> self(widget);
  AddButton(panel, "CloseButton", "X", {550, 320}, {60, 60}, kCancel, [self] {
    if (auto* w = self.Get()) w->Hide(false);
  });
}

void BuildHudButtons(Transform& hud) {
  GameObject* group = GameObject::Create("HUDFishingCollection", &hud);
  Stretch(Rect(*group));
  group->AddComponent<FishingModeGroup>();
  Transform& g = group->GetTransform();

  auto* inventory = Child(g, "HUDInventoryButton");
  inventory->SetAnchors({1, 0}, {1, 0});
  inventory->SetAnchoredPosition({-300, 80});
  inventory->SetSizeDelta({120, 120});
  Fill(inventory, kHudButton);
  inventory->GetGameObject().AddComponent<ui::Button>();
  Label(inventory->GetTransform(), "Label", {0, 10}, {110, 40}, 20, kWhite, "BAG");
  Label(inventory->GetTransform(), "HotKey", {0, -40}, {40, 24}, 16, kWhite, "I");
  auto* limit = Child(inventory->GetTransform(), "HUDFishingLimit");
  Place(limit, {0, -25}, {110, 30});
  Label(limit->GetTransform(), "LimitLabel", {0, 0}, {110, 30}, 22, {0.98f, 0.85f, 0.3f, 1}, "0/6");
  Element<HUDFishingLimit>(limit, UIComponent::AnimationType::None);
  Element<HUDInventoryButton>(inventory, UIComponent::AnimationType::None);
}

}  // namespace

void FishingCollectionTemplates::BuildHud(Transform& hud) {
  BuildHudButtons(hud);
  BuildInventoryScreen(hud);
}

void FishingCollectionTemplates::Register(engine::Engine& e) {
  const std::vector<std::pair<const char*, engine::Engine::TemplateBuilder>> templates = {
      {kInventoryEntry, BuildInventoryEntry},
  };
  for (const auto& [path, build] : templates)
    if (!e.HasTemplate(path)) e.RegisterTemplate(path, build);
}

void FishingCollectionTemplates::AddTo(PopupDataAsset&) {}
