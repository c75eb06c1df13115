#include "fishing/FishingHudPopupTemplates.h"

#include "fishing/PopupExpFillbar.h"
#include "meta/MetaLayout.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "ui/PopupDataAsset.h"

using engine::GameObject;
using engine::Transform;
using namespace metalayout;

namespace {

constexpr engine::Color kBarBack{0.08f, 0.12f, 0.2f, 0.9f};
constexpr engine::Color kXp{0.32f, 0.79f, 1, 1};

// "Content" with "LevelUpBanner/Level", "Slider" (its "Background" and "BackgroundLevel"),
// "FakeFilledBar", "Handle" and "GainedXP".
void BuildExpFillBar(GameObject& root) {
    Stretch(Rect(root));
    root.AddComponent<ui::Canvas>()->sortingOrder = 450;
    auto* popup = root.AddComponent<PopupExpFillbar>();
    auto* content = Child(root.GetTransform(), "Content");
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetAnchoredPosition({0, -260});
    content->SetSizeDelta({620, 260});
    popup->content = Element(content, UIComponent::AnimationType::PopInOut);
    Transform& c = content->GetTransform();
    auto* banner = Child(c, "LevelUpBanner");
    Place(banner, {0, 80}, {420, 70});
    Fill(banner, {0.95f, 0.7f, 0.15f, 1})->raycastTarget = false;
    banner->GetGameObject().AddComponent<ui::CanvasGroup>();
    Label(banner->GetTransform(), "Level", {0, 0}, {400, 60}, 40, kWhite, "");
    auto* slider = Child(c, "Slider");
    Place(slider, {0, -10}, {520, 34});
    auto* back = Child(slider->GetTransform(), "Background");
    Stretch(back);
    Fill(back, kBarBack)->raycastTarget = false;
    auto* backLevel = Child(slider->GetTransform(), "BackgroundLevel");
    Stretch(backLevel);
    Fill(backLevel, kBarBack)->raycastTarget = false;
    Label(backLevel->GetTransform(), "LevelCaption", {-300, 0}, {90, 34}, 24, kWhite, "");
    auto* fill = Child(slider->GetTransform(), "Fill");
    Stretch(fill);
    Fill(fill, kXp)->raycastTarget = false;
    auto* handle = Child(slider->GetTransform(), "Handle");
    handle->SetSizeDelta({40, 60});
    Fill(handle, PopupExpFillbar::HANDLE_VFX_COLOR_FADED)->raycastTarget = false;
    auto* s = slider->GetGameObject().AddComponent<ui::Slider>();
    s->fillRect = fill;
    s->handleRect = handle;
    s->interactable = false;
    auto* flash = Child(c, "FakeFilledBar");
    Place(flash, {0, -10}, {520, 34});
    Fill(flash, {1, 1, 1, 1})->raycastTarget = false;
    Label(c, "GainedXP", {0, -70}, {400, 50}, 34, kXp, "");
    auto* particles = Child(c, "LevelUpParticles");
    Place(particles, {0, 80}, {600, 120});
    Fill(particles, {1, 0.9f, 0.3f, 0.25f})->raycastTarget = false;
    particles->GetGameObject().SetActive(false);
    popup->levelUpParticles.emplace_back(&particles->GetGameObject());
}

}  // namespace

void FishingHudPopupTemplates::Register(engine::Engine& e) {
    auto add = [&e](const char* path, engine::Engine::TemplateBuilder b) {
        if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(b));
    };
    add(PopupExpFillbar::kTemplate, BuildExpFillBar);
}

void FishingHudPopupTemplates::AddTo(PopupDataAsset&) {}
