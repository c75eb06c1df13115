#include "meta/ShopTemplates.h"

#include "meta/HUDShopPriceController.h"
#include "meta/HUDTimerController.h"
#include "meta/MetaLayout.h"
#include "meta/ShopScreen.h"
#include "meta/ShopSectionEntry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutGroup.h"

using engine::GameObject;
using engine::Transform;
using namespace metalayout;

namespace {

void BuildScreen(GameObject& root) {
    auto* screen = root.AddComponent<ShopScreen>();
    Transform& panel = Frame(root, *screen, "Shop", {1800, 900});
    auto* strip = Child(panel, "ShopContent");
    Place(strip, {0, -20}, {1740, 760});
    auto* row = strip->GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 30;
    row->childAlignment = ui::TextAnchor::MiddleLeft;
    screen->contentRect = strip;
    engine::Ref<ShopScreen> self(screen);
    AddButton(panel, "CloseButton", "Close", {780, 400}, {180, 70}, kCancel, [self] {
        if (ShopScreen* s = self.Get()) s->Hide(false);
    });
}

void BuildSection(GameObject& root) {
    auto* rt = Rect(root);
    Place(rt, {0, 0}, {560, 700});
    Fill(rt, {0.83f, 0.85f, 0.9f, 1});
    Group(rt);
    Label(root.GetTransform(), "SectionTitle", {0, 310}, {540, 50}, 32, kInk, "");
    auto* content = Child(root.GetTransform(), "SectionContent");
    Place(content, {0, -30}, {540, 600});
    auto* row = content->GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 16;
    row->childAlignment = ui::TextAnchor::MiddleCenter;
}

void BuildSlot(GameObject& root) {
    auto* rt = Rect(root);
    Place(rt, {0, 0}, {250, 380});
    Fill(rt, kCard);
    Element<ShopSectionEntry>(rt, UIComponent::AnimationType::None);
    Transform& t = root.GetTransform();
    auto* button = Child(t, "EntryButton");
    Stretch(button);
    Fill(button, {0, 0, 0, 0});
    button->GetGameObject().AddComponent<ui::Button>();
    auto* image = Child(t, "EntryImage");
    Place(image, {0, 60}, {180, 160});
    Fill(image, kWhite);
    Label(t, "EntryName", {0, -45}, {240, 40}, 24, kInk, "");
    auto* flag = Child(t, "RarityLabelFlag");
    Place(flag, {0, -85}, {200, 30});
    Fill(flag, kWhite);
    Label(flag->GetTransform(), "RarityLabel", {0, 0}, {200, 30}, 20, kInk, "");
    auto* price = Child(t, "PriceContainer");
    Place(price, {0, -140}, {230, 50});
    Fill(price, {0.95f, 0.8f, 0.3f, 1});
    Element<HUDShopPriceController>(price, UIComponent::AnimationType::None);
    Label(price->GetTransform(), "Price", {25, 0}, {170, 46}, 26, kInk, "");
    Label(price->GetTransform(), "DiscountPrice", {-80, 0}, {60, 40}, 20, {0.45f, 0.45f, 0.5f, 1}, "");
    auto* timer = Child(t, "TimerContainer");
    Place(timer, {0, 165}, {230, 36});
    Element<HUDTimerController>(timer, UIComponent::AnimationType::None);
    Label(timer->GetTransform(), "TimerLabel", {0, 0}, {230, 36}, 22, kInk, "");
}

}  // namespace

void ShopTemplates::Register(engine::Engine& e) {
    if (!e.HasTemplate(ShopScreen::kTemplate)) e.RegisterTemplate(ShopScreen::kTemplate, BuildScreen);
    if (!e.HasTemplate(ShopSection::kTemplate)) e.RegisterTemplate(ShopSection::kTemplate, BuildSection);
    if (!e.HasTemplate(ShopSectionEntry::kSlot)) e.RegisterTemplate(ShopSectionEntry::kSlot, BuildSlot);
}
