/*
 * Builds UI object trees on a root the caller supplies and wires the finished parts into the
 * fields of the components that drive them. The three full screens start from Frame, which makes
 * the canvas, the backdrop and the hidden panel; VitalsFrame adds the entries area and the close
 * button for the two vitals screens. Button handlers keep a Ref to their widget, so a click after
 * the widget is gone does nothing.
 */
#include "world/WorldWidgetTemplates.h"

#include <cmath>
#include <string>

#include "ui/Layout.h"
#include "ui/MenuParts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "world/CamerasRoomCameraDisplay.h"
#include "world/CamerasRoomWidget.h"
#include "world/CrystalBallVitalsWidget.h"
#include "world/HUDVitalsEntry.h"
#include "world/VitalsMachineWidget.h"
#include "ui/ScreenScaling.h"

namespace K = menuparts;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace WorldWidgetTemplates {

namespace {

constexpr int kWidgetSortingOrder = 300;
constexpr Color kDim{0, 0, 0, 0.7f};
constexpr Color kScreenFrame{0.12f, 0.14f, 0.18f, 1};
constexpr Color kRecord{0.9f, 0.15f, 0.15f, 1};

// A full-screen widget: its own canvas, a dimmed backdrop and a panel; returns the panel.
Transform& Frame(GameObject& root, UIWidget& widget, Vector2 size, Color panel, UIComponent::AnimationType show) {
    layout::Stretch(layout::Rect(root));
    root.AddComponent<ui::Canvas>()->sortingOrder = kWidgetSortingOrder;
    ScreenScaling::AddTo(root);
    root.AddComponent<ui::GraphicRaycaster>();
    auto* dim = layout::Child(root.GetTransform(), "Background");
    layout::Stretch(dim);
    layout::Fill(dim, kDim);
    widget.background = layout::Animated(dim, UIComponent::AnimationType::FadeInOut);
    auto* content = layout::Child(root.GetTransform(), "Content");
    layout::Position(content, {0.5f, 0.5f}, {0, 0}, size);
    layout::Fill(content, panel);
    widget.content = layout::Animated(content, show);
    // Hidden until first shown, so that the first opening animates too.
    dim->GetGameObject().SetActive(false);
    content->GetGameObject().SetActive(false);
    return content->GetTransform();
}

void CloseButton(Transform& panel, UIWidget& widget) {
    engine::Ref<UIWidget> self(&widget);
    layout::TranslatedButton(panel, "CloseButton", {1, 1}, {-50, -50}, {70, 70}, K::kDanger, "X", [self] {
        if (auto* w = self.Get()) w->Hide(false);
    });
}

}  // namespace

void BuildCamerasRoomWidget(GameObject& root) {
    // Built inside the template: the widget initialises once its screens and message exist.
    auto* widget = root.AddComponent<CamerasRoomWidget>();
    Transform& panel = Frame(root, *widget, {1560, 960}, kScreenFrame, UIComponent::AnimationType::PopInOut);
    for (int i = 0; i < CamerasRoomWidget::CAMS_PER_NETWORK; ++i) {
        auto* rect = layout::Child(panel, "CameraDisplay" + std::to_string(i + 1));
        // Two columns and two rows: 0 is at (-370, 200), 1 at (370, 200), 2 at (-370, -230) and 3
        // at (370, -230). Index 4 would land on top of 2, so the layout holds at most four
        // displays. With centres 740 apart and displays 704 wide, 36 units stay free between the
        // columns.
        const float x = i % 2 == 0 ? -370.0f : 370.0f, y = i < 2 ? 200.0f : -230.0f;
        layout::Position(rect, {0.5f, 0.5f}, {x, y}, {704, 396});
        auto* display = rect->GetGameObject().AddComponent<CamerasRoomCameraDisplay>();
        auto* screenRect = layout::Child(rect->GetTransform(), "Screen");
        layout::Stretch(screenRect);
        display->screen = screenRect->GetGameObject().AddComponent<ui::RawImage>();
        display->screen->raycastTarget = false;
        auto* label = layout::Label(rect->GetTransform(), "CameraName", {0, 0}, {420, 40}, 26, K::kWhite);
        auto* labelRect = label->GetRectTransform();
        labelRect->SetAnchors({0, 0}, {0, 0});
        // With the pivot on the left edge, the 20 is the distance from the display's left side to
        // the label's left edge; a height of 40 centred at 28 covers 8 to 48 above the bottom.
        labelRect->SetPivot({0, 0.5f});
        labelRect->SetAnchoredPosition({20, 28});
        label->alignment = ui::TextAnchor::MiddleLeft;
        display->cameraNameText = label;
        auto* dot = layout::Child(label->GetTransform(), "RecordDot");
        dot->SetAnchors({0, 0.5f}, {0, 0.5f});
        dot->SetSizeDelta({18, 18});
        layout::Fill(dot, kRecord)->raycastTarget = false;
        display->recordDot = dot;
    }
    // Created after the displays so that it is drawn over them, and named by the widget's own
    // constant so that both sides agree on the name.
    auto* message = layout::Child(panel, CamerasRoomWidget::kSabotageMessageName);
    layout::Position(message, {0.5f, 0.5f}, {0, 0}, {760, 110});
    layout::Fill(message, {0.55f, 0.08f, 0.08f, 0.92f});
    layout::TranslatedLabel(message->GetTransform(), "Label", {0, 0}, {720, 90}, 40, K::kWhite, "hud_cameras_offline");
    widget->sabotageMessage = layout::Animated(message, UIComponent::AnimationType::FadeInOut);
    engine::Ref<CamerasRoomWidget> self(widget);
    // Set 10 units outside the panel's side edge at half height, as the next button is on the
    // other side; the outer displays begin 58 units inside those edges (780 - 370 - 352).
    layout::TranslatedButton(panel, "PreviousButton", {0, 0.5f}, {-10, 0}, {70, 160}, K::kNeutral, "<", [self] {
        if (auto* w = self.Get()) w->TriggerPreviousNetworkDisplay();
    });
    layout::TranslatedButton(panel, "NextButton", {1, 0.5f}, {10, 0}, {70, 160}, K::kNeutral, ">", [self] {
        if (auto* w = self.Get()) w->TriggerNextNetworkDisplay();
    });
    CloseButton(panel, *widget);
}

namespace {

// Leaves 80 units of width and 160 of height free: a 1100 x 860 panel gives an entries area of
// 1020 x 700. Moved down by 20, the area has 100 units above it, where the close button sits, and
// 60 below.
void VitalsFrame(GameObject& root, VitalsMachineWidget& widget, Vector2 size, Color panel) {
    Transform& content = Frame(root, widget, size, panel, UIComponent::AnimationType::DropInOut);
    auto* entries = layout::Child(content, "Entries");
    layout::Position(entries, {0.5f, 0.5f}, {0, -20}, {size.x - 80, size.y - 160});
    widget.entriesContainer = &entries->GetTransform();
    CloseButton(content, widget);
}

}  // namespace

void BuildVitalsWidget(GameObject& root) {
    auto* widget = root.AddComponent<VitalsMachineWidget>();
    VitalsFrame(root, *widget, {1100, 860}, {0.1f, 0.16f, 0.14f, 1});
    // Two 480 cells and one gap of 20 take 980 of the 1020 units of width. Six rows take 6 * 100 +
    // 5 * 12 = 660 of the 700 units of height, so a thirteenth entry would run out of the area.
    auto* grid = widget->entriesContainer->GetGameObject().AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {480, 100};
    grid->spacing = {20, 12};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
}

void BuildCrystalBallVitalsWidget(GameObject& root) {
    auto* widget = root.AddComponent<CrystalBallVitalsWidget>();
    VitalsFrame(root, *widget, {1200, 900}, {0.14f, 0.08f, 0.2f, 1});
    // Set by VitalsFrame, which therefore has to run first. No layout group is added here, since
    // one would override the hand-set places.
    Transform& entries = *widget->entriesContainer.Get();
    auto* ball = layout::Child(entries, "Ball");
    layout::Position(ball, {0.5f, 0.5f}, {0, 0}, {220, 220});
    layout::Fill(ball, {0.55f, 0.5f, 0.95f, 0.85f})->raycastTarget = false;
    // Twelve places on a ring around the ball.
    auto* positions = layout::Child(entries, "Positions");
    layout::Stretch(positions);
    constexpr int kPlaces = 12;
    for (int i = 0; i < kPlaces; ++i) {
        // Sine for x and cosine for y start the ring at the top and run clockwise: i = 0 gives (0,
        // 300), i = 3 gives (400, 0), i = 6 gives (0, -300). The ring is an ellipse; a 300-wide
        // place at x = 400 ends at 550, inside the area's half width of 560.
        const float angle = 3.14159265f * 2 * static_cast<float>(i) / kPlaces;
        auto* place = layout::Child(positions->GetTransform(), "Position" + std::to_string(i + 1));
        layout::Position(place, {0.5f, 0.5f}, {std::sin(angle) * 400, std::cos(angle) * 300}, {300, 90});
    }
    widget->positionsContainer = &positions->GetTransform();
}

void BuildVitalsEntry(GameObject& root) {
    auto* rect = layout::Rect(root);
    // The same size as a place on the crystal ball's ring; a cell of the list's grid resizes the
    // row to 480 x 100.
    rect->SetSizeDelta({300, 90});
    layout::Fill(rect, K::kWhite)->raycastTarget = false;
    auto* avatar = layout::Child(root.GetTransform(), "Avatar");
    layout::Position(avatar, {0, 0.5f}, {50, 0}, {64, 64});
    layout::Fill(avatar, K::kWhite)->raycastTarget = false;  // the state's sprite, untinted
    auto* status = layout::Child(root.GetTransform(), "StatusIcon");
    layout::Position(status, {1, 0.5f}, {-44, 0}, {48, 48});
    layout::Fill(status, K::kWhite)->raycastTarget = false;
    auto* name = layout::Label(root.GetTransform(), "Name", {0, 0}, {170, 60}, 26, K::kInk);
    name->GetRectTransform()->SetAnchoredPosition({-10, 0});
    auto* entry = root.AddComponent<HUDVitalsEntry>();
    entry->aliveEntryColor = {0.55f, 0.85f, 0.55f, 1};
    entry->deadEntryColor = {0.85f, 0.3f, 0.3f, 1};
    entry->aliveStatusSprite = "Textures/HUD/Vitals/StatusAlive";
    entry->deadStatusSprite = "Textures/HUD/Vitals/StatusDead";
    entry->aliveAvatarSprite = "Textures/HUD/Vitals/AvatarAlive";
    entry->deadAvatarSprite = "Textures/HUD/Vitals/AvatarDead";
}

}  // namespace WorldWidgetTemplates
