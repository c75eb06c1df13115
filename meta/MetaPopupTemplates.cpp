#include "meta/MetaPopupTemplates.h"

#include <string>
#include <vector>

#include "meta/QuestsPopup.h"
#include "meta/ShopBuyCosmeticPopup.h"
#include "meta/ShopBuyEmotePopup.h"
#include "meta/ShopBuyGemsPopup.h"
#include "meta/ShopBuyGoldPopup.h"
#include "meta/ShopBuyPackItemsPopup.h"
#include "meta/ShopBuyPackPopup.h"
#include "meta/ShopBuyPetPopup.h"
#include "meta/ShopBuySuitPopup.h"
#include "meta/ShowRewardsPopup.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

const Color kPanel{0.9f, 0.9f, 0.94f, 1.0f};
const Color kInk{0.1f, 0.1f, 0.15f, 1.0f};
const Color kConfirm{0.2f, 0.6f, 0.3f, 1.0f};
const Color kCancel{0.6f, 0.25f, 0.25f, 1.0f};

ui::RectTransform* Rect(GameObject& g) {
    auto* rt = g.GetComponent<ui::RectTransform>();
    return rt ? rt : g.AddComponent<ui::RectTransform>();
}

ui::RectTransform* Child(Transform& parent, const char* name) { return Rect(*GameObject::Create(name, &parent)); }

void Stretch(ui::RectTransform* rt) {
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

void Place(ui::RectTransform* rt, Vector2 position, Vector2 size) {
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
}

ui::Image* Fill(ui::RectTransform* rt, Color c) {
    auto* img = rt->GetGameObject().AddComponent<ui::Image>();
    img->color = c;
    return img;
}

void Label(Transform& parent, const char* name, Vector2 position, Vector2 size, int fontSize, Color c,
           const std::string& text) {
    auto* rt = Child(parent, name);
    Place(rt, position, size);
    auto* t = rt->GetGameObject().AddComponent<ui::Text>();
    t->fontSize = fontSize;
    t->color = c;
    t->raycastTarget = false;
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->SetText(text);
}

UIComponent* Element(ui::RectTransform* rt, UIComponent::AnimationType type) {
    rt->GetGameObject().AddComponent<ui::CanvasGroup>();
    auto* c = rt->GetGameObject().AddComponent<UIComponent>();
    c->animationType = type;
    c->animationDuration = 0.25f;
    return c;
}

// A dimmed backdrop and a centred panel with a title; returns the panel.
Transform& Frame(GameObject& root, UIWidget& popup, const char* title) {
    Stretch(Rect(root));
    auto* dim = Child(root.GetTransform(), "Background");
    Stretch(dim);
    Fill(dim, {0, 0, 0, 0.6f});
    popup.background = Element(dim, UIComponent::AnimationType::FadeInOut);
    auto* panel = Child(root.GetTransform(), "Content");
    Place(panel, {0, 0}, {640, 340});
    Fill(panel, kPanel);
    popup.content = Element(panel, UIComponent::AnimationType::PopInOut);
    Label(panel->GetTransform(), "Title", {0, 120}, {600, 50}, 36, kInk, title);
    return panel->GetTransform();
}

template <class P, class Action>
void AddButton(Transform& panel, P* popup, const char* name, const char* text, float x, Color c, Action action) {
    auto* b = Child(panel, name);
    Place(b, {x, -110}, {240, 70});
    Fill(b, c);
    engine::Ref<P> self(popup);
    b->GetGameObject().AddComponent<ui::Button>()->onClick.AddListener([self, action] {
        if (P* p = self.Get()) (p->*action)();
    });
    Label(b->GetTransform(), "Label", {0, 0}, {220, 60}, 28, {1, 1, 1, 1}, text);
}

template <class P>
void BuildBuy(GameObject& root) {
    auto* popup = root.AddComponent<P>();
    Transform& panel = Frame(root, *popup, "Buy");
    AddButton(panel, popup, "ConfirmButton", "Buy", 140, kConfirm, &P::OnConfirmButton);
    AddButton(panel, popup, "CancelButton", "Cancel", -140, kCancel, &P::OnCancelButton);
}

void BuildRewards(GameObject& root) {
    auto* popup = root.AddComponent<ShowRewardsPopup>();
    Transform& panel = Frame(root, *popup, "Rewards");
    AddButton(panel, popup, "OKButton", "OK", 0, kConfirm, &ShowRewardsPopup::Next);
}

void BuildQuests(GameObject& root) {
    auto* popup = root.AddComponent<QuestsPopup>();
    Transform& panel = Frame(root, *popup, "Quests");
    auto* sections = Child(panel, "QuestsSectionsContent");
    Place(sections, {0, 0}, {600, 160});
    auto* b = Child(panel, "CloseButton");
    Place(b, {0, -110}, {240, 70});
    Fill(b, kCancel);
    engine::Ref<QuestsPopup> self(popup);
    b->GetGameObject().AddComponent<ui::Button>()->onClick.AddListener([self] {
        if (QuestsPopup* p = self.Get()) p->Hide(false);
    });
    Label(b->GetTransform(), "Label", {0, 0}, {220, 60}, 28, {1, 1, 1, 1}, "Close");
}

struct Entry {
    PopupType type;
    const char* path;
    engine::Engine::TemplateBuilder build;
};

std::vector<Entry> Entries() {
    using T = MetaPopupTemplates;
    return {
        {PopupType::CosmeticBuyConfirmation, T::kBuyCosmeticPopup, BuildBuy<ShopBuyCosmeticPopup>},
        {PopupType::EmoteBuyConfirmation, T::kBuyEmotePopup, BuildBuy<ShopBuyEmotePopup>},
        {PopupType::PetBuyConfirmation, T::kBuyPetPopup, BuildBuy<ShopBuyPetPopup>},
        {PopupType::GemsBuyConfirmation, T::kBuyGemsPopup, BuildBuy<ShopBuyGemsPopup>},
        {PopupType::GoldBuyConfirmation, T::kBuyGoldPopup, BuildBuy<ShopBuyGoldPopup>},
        {PopupType::PackItemsBuyConfirmation, T::kBuyPackItemsPopup, BuildBuy<ShopBuyPackItemsPopup>},
        {PopupType::PackBuyConfirmation, T::kBuyPackPopup, BuildBuy<ShopBuyPackPopup>},
        {PopupType::PackSuitConfirmation, T::kBuySuitPopup, BuildBuy<ShopBuySuitPopup>},
        {PopupType::ShowRewards, T::kShowRewardsPopup, BuildRewards},
        {PopupType::FishingQuests, T::kQuestsPopup, BuildQuests},
    };
}

}  // namespace

void MetaPopupTemplates::Register(engine::Engine& e) {
    for (auto& entry : Entries())
        if (!e.HasTemplate(entry.path)) e.RegisterTemplate(entry.path, std::move(entry.build));
}

void MetaPopupTemplates::AddTo(PopupDataAsset& registry) {
    for (const auto& entry : Entries())
        if (!registry.popupsData.count(entry.type)) registry.popupsData[entry.type] = entry.path;
    registry.popupsData.OnBeforeSerialize();
}
