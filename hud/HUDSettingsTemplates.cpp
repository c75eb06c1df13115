/*
 * Assembles the settings screen from objects made in code and returns its widget to the caller.
 * One root object carries the GameSettingsWidget; the dimming backdrop and the centred card are
 * its children, and the controls sit on the card. Controls are stored in the widget's fields as
 * they are created, so those fields are filled by the time Build returns. The back button is the
 * exception: it is not stored and only calls back into the widget.
 */
#include "hud/HUDSettingsTemplates.h"

#include "ui/Layout.h"
#include "ui/MenuParts.h"
#include "hud/GameSettingsWidget.h"
#include "hud/HUDLeaveMatch.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "online/HUDApplicationVersion.h"

using engine::GameObject;
using engine::Transform;
namespace K = menuparts;

GameSettingsWidget* HUDSettingsTemplates::Build(Transform& hud) {
    GameObject* root = GameObject::Create("SettingsScreen", &hud);
    auto* screen = root->AddComponent<GameSettingsWidget>();
    layout::Stretch(layout::Rect(*root));
    auto* dim = layout::Child(root->GetTransform(), "Background");
    layout::Stretch(dim);
    layout::Fill(dim, {0, 0, 0, 0.55f});
    screen->background = layout::Animated(dim, UIComponent::AnimationType::FadeInOut, 0.2f);
    auto* card = layout::Child(root->GetTransform(), "Content");
    layout::Position(card, {0.5f, 0.5f}, {0, 0}, {1100, 760});
    layout::Fill(card, {0.05f, 0.08f, 0.14f, 1});
    screen->content = layout::Animated(card, UIComponent::AnimationType::PopInOut, 0.2f);
    Transform& p = card->GetTransform();
    layout::TranslatedLabel(p, "Title", {0, 320}, {800, 70}, 44, K::kWhite, "settings");

    // The group fills the card, so a position inside it means the same as one set directly on the
    // card.
    auto* display = layout::Child(p, "DisplayGroup");
    layout::Stretch(display);
    screen->fullscreenDropdown = K::Dropdown(display->GetTransform(), "FullscreenDropdown", {-270, 0}, "fullscreen");
    screen->resolutionDropdown = K::Dropdown(display->GetTransform(), "ResolutionDropdown", {-270, -110}, "resolution");
    // Dropdowns open downward: the lower one comes first so the open list is drawn over it.
    screen->qualityDropdown = K::Dropdown(p, "QualityDropdown", {-270, 40}, "quality");
    screen->translationDropdown = K::Dropdown(p, "TranslationDropdown", {-270, 180}, "language");

    screen->musicToggle = K::Toggle(p, "MusicToggle", {270, 200}, "music");
    screen->effectToggle = K::Toggle(p, "EffectToggle", {270, 130}, "sound_effects");
    screen->fpsToogle = K::Toggle(p, "FpsToggle", {270, 60}, "show_fps");
    // The toggle column keeps its step of 70 across the group border: 200, 130 and 60 on the card,
    // then -10 and -80 in the group.
    auto* group = layout::Child(p, "ToggleGroup");
    layout::Stretch(group);
    screen->hapticFeedbackToggle = K::Toggle(group->GetTransform(), "HapticToggle", {270, -10}, "haptic_feedback");
    screen->clicktToMoveToggle = K::Toggle(group->GetTransform(), "ClickToMoveToggle", {270, -80}, "click_to_move");

    // The click handler holds a Ref and checks it on every click, so a click that finds no widget
    // does nothing.
    engine::Ref<GameSettingsWidget> self(screen);
    layout::TranslatedButton(p, "BackButton", {0.5f, 0.5f}, {-270, -230}, {380, 80}, K::kNeutral, "back", [self] {
        if (GameSettingsWidget* s = self.Get()) s->Hide(false);
    });
    screen->exitButton =
        layout::TranslatedButton(p, "ExitButton", {0.5f, 0.5f}, {270, -230}, {380, 80}, K::kDanger, "quit");
    // The exit button gets no click handler here; its behaviour comes from the component added to
    // its object.
    screen->exitButton->GetGameObject().AddComponent<HUDLeaveMatch>();

    screen->applicationVersion = HUDApplicationVersion::On(*K::VersionLine(p));
    return screen;
}
