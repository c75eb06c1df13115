/*
 * Builds the lobby's settings summary, settings editor and player list in code, and registers the
 * template for one row of that list. Build starts from the HUD root, hangs the editor directly on
 * it, then looks up its other two anchor transforms by name and skips what depends on one it can't
 * find. Widgets get their child references as the children are made, and button listeners forward
 * presses to those widgets. Register is separate from Build, as it hands the engine a builder for
 * later rows instead of creating any.
 */
#include "hud/HUDLobbyTemplates.h"

#include <string>

#include "core/TransformExtensions.h"
#include "hud/LoadingSpinnerWidget.h"
#include "hud/ConfigurationsSelector.h"
#include "hud/GameConfigurationDisplayWidget.h"
#include "hud/GameConfigurationWidget.h"
#include "ui/Layout.h"
#include "hud/HUDLobbyLocalPlayerRow.h"
#include "hud/HUDLobbyPlayersList.h"
#include "hud/MatchSettingsSpinner.h"
#include "hud/ShowOnLobby.h"
#include "frontend/MainMenuLayout.h"
#include "ui/UIWidget.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"

using engine::Color;
using engine::Transform;
using namespace layout;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
// Shared by the local player's row and the row template, so both crowns show the same picture.
constexpr const char* kCrownPicture = "Textures/HUD/Lobby/Crown";
constexpr Color kMuted{0.75f, 0.78f, 0.85f, 1};
constexpr Color kPanel{0.05f, 0.06f, 0.1f, 1};
// Enough rows for the longest option list.
constexpr int kRows = 22;

// Lays out a fixed stack of 22 rows, all created up front and inactive. Row i is centred at 180 -
// 17 * i, so the first is at 180 and the last at 180 - 357 = -177. With rows 17 high, the stack
// spans 188.5 to -185.5 and stays inside the 380-high panel. Raising kRows or the row height needs
// a new check of that sum.
GameConfigurationDisplayWidget* BuildDisplay(Transform& settingsView) {
    auto* rt = Place(settingsView, "GameConfigurationDisplay", {0.5f, 0.5f}, {0, -20}, {330, 380});
    auto* display = Grouped<GameConfigurationDisplayWidget>(rt);
    display->gameSettingsEntriesParent = &rt->GetTransform();
    for (int i = 0; i < kRows; ++i) {
        const float y = 180 - 17.0f * i;
        auto* row = Place(rt->GetTransform(), ("Entry" + std::to_string(i)).c_str(), {0.5f, 0.5f}, {0, y}, {330, 17});
        // Side by side without overlapping: the longer translated names take most of the row.
        Label(row->GetTransform(), "Title", {-45, 0}, {220, 17}, 12, kMuted)->alignment = ui::TextAnchor::MiddleLeft;
        // The title spans -155 to 65 and the value 65 to 155, so the two boxes meet at 65.
        // Widening one means narrowing or moving the other.
        Label(row->GetTransform(), "Value", {110, 0}, {90, 17}, 12, kWhite)->alignment = ui::TextAnchor::MiddleRight;
        row->GetGameObject().AddComponent<HUDGameSettingDisplayEntry>();
        row->GetGameObject().SetActive(false);
    }
    // The button under the panel, beside EDIT, folds the summary away and back; the title's row
    // is taken by the longer translations.
    auto* toggle = Place(settingsView, "ToggleSettingsButton", {0.5f, 0.5f}, {148, -240}, {32, 32});
    // The toggle button hangs on the settings view and not on the display, so it could outlive the
    // display. The Ref turns a press after that into a no-op.
    engine::Ref<GameConfigurationDisplayWidget> target(display);
    CaptionButton(toggle, {0.25f, 0.35f, 0.6f, 1}, "-", 24)->onClick.AddListener([target] {
        if (GameConfigurationDisplayWidget* d = target.Get()) d->OnTriggerToggleWidget();
    });
    return display;
}

// Creates the editor with 22 inactive selector rows. Each button's listener captures a raw pointer
// to a component that sits above that button in the hierarchy: the editor for the close button,
// the row's own selector for the arrows.
GameConfigurationWidget* BuildEditor(Transform& hud) {
    auto* rt = Place(hud, "GameConfigurationWidget", {0.5f, 0.5f}, {0, 0}, {1240, 820});
    Fill(rt, kPanel);
    auto* editor = rt->GetGameObject().AddComponent<GameConfigurationWidget>();
    Transform& t = rt->GetTransform();
    Translated(Label(t, "Title", {0, 370}, {1000, 60}, 40, kWhite, "Match settings"), "hud_match_settings");
    auto* close = Place(t, "CloseButton", {1, 1}, {-50, -50}, {70, 70});
    CaptionButton(close, {0.5f, 0.2f, 0.2f, 1}, "X", 32)->onClick.AddListener([editor] { editor->Hide(false); });
    auto* rows = Child(t, "Selectors");
    Stretch(rows);
    editor->slidersContainers = &rows->GetTransform();
    for (int i = 0; i < kRows; ++i) {
        // Two columns of eleven: i 0 to 10 go left at x -305, i 11 to 21 go right at x 305, and i
        // % 11 restarts the height at 290. Row 13, for example, is in the right column at 290 - 62
        // * 2 = 166. The last row of a column is at -330. Rows are 56 high on a step of 62, which
        // leaves gaps of 6, and 590 wide, which leaves 20 between the columns.
        const float x = i < 11 ? -305.0f : 305.0f, y = 290 - 62.0f * (i % 11);
        auto* row =
            Place(rows->GetTransform(), ("Selector" + std::to_string(i)).c_str(), {0.5f, 0.5f}, {x, y}, {590, 56});
        // The backing is only decoration, so it is kept out of pointer hit tests.
        Fill(row, {0.12f, 0.14f, 0.2f, 1})->raycastTarget = false;
        auto* selector = row->GetGameObject().AddComponent<TurncloakCountSelector>();
        selector->titleText = Label(row->GetTransform(), "Title", {-150, 0}, {270, 50}, 20, kMuted);
        selector->titleText->alignment = ui::TextAnchor::MiddleLeft;
        // Across the 590-wide row the title ends at -15, the left arrow covers 15 to 65, the value
        // 70 to 240 and the right arrow 240 to 290. The right arrow starts exactly where the value
        // box ends, so a wider value needs the arrow moved too.
        CaptionButton(Place(row->GetTransform(), "LeftButton", {0.5f, 0.5f}, {40, 0}, {50, 46}), {0.3f, 0.35f, 0.5f, 1},
                      "<")
            ->onClick.AddListener([selector] { selector->OnTriggerLeftButton(); });
        selector->valueText = Label(row->GetTransform(), "Value", {155, 0}, {170, 50}, 22, kWhite);
        CaptionButton(Place(row->GetTransform(), "RightButton", {0.5f, 0.5f}, {265, 0}, {50, 46}),
                      {0.3f, 0.35f, 0.5f, 1}, ">")
            ->onClick.AddListener([selector] { selector->OnTriggerRightButton(); });
        row->GetGameObject().SetActive(false);
    }
    auto* spin = Place(t, "LoadingSpinner", {0.5f, 0}, {0, 50}, {400, 60});
    Fill(spin, {0, 0, 0, 0.7f});
    auto* spinner = spin->GetGameObject().AddComponent<MatchSettingsSpinner>();
    spinner->messageLabel = Label(spin->GetTransform(), "Message", {0, 0}, {380, 50}, 26, kWhite);
    // The editor reaches its spinner through this field, so the spinner and its label are complete
    // before the assignment.
    editor->loadingWidget = spinner;
    return editor;
}

// Positions inside the panel are counted down from its top edge. The local player's row covers 58
// to 102, and the box for the other rows covers 110 to 610 of the panel's 620. The local player's
// row is a sibling of that box, not a child, so the layout group never moves it.
HUDLobbyPlayersList* BuildPlayersList(Transform& lobby) {
    auto* rt = Place(lobby, "HUDLobbyPlayersList", {0, 0.5f}, {200, 0}, {360, 620});
    Fill(rt, kPanel);
    Translated(Label(rt->GetTransform(), "Title", {0, 285}, {340, 40}, 26, kWhite, "Players"), "hud_players");
    // The local player first, then the others' rows.
    auto* you = Place(rt->GetTransform(), "LocalPlayer", {0.5f, 1}, {0, -80}, {340, 44});
    Fill(you, {0.16f, 0.2f, 0.3f, 1})->raycastTarget = false;
    auto* row = you->GetGameObject().AddComponent<HUDLobbyLocalPlayerRow>();
    row->colour = Fill(Place(you->GetTransform(), "PlayerColor", {0, 0.5f}, {26, 0}, {30, 30}), kWhite);
    row->colour->raycastTarget = false;
    row->label = Label(you->GetTransform(), "Username", {10, 0}, {250, 40}, 22, kWhite);
    row->label->alignment = ui::TextAnchor::MiddleLeft;
    auto* crown = Fill(Place(you->GetTransform(), "CrownIcon", {1, 0.5f}, {-30, 0}, {30, 30}), kWhite);
    crown->raycastTarget = false;
    crown->sprite = Picture(kCrownPicture);
    row->crown = &crown->GetGameObject();
    auto* rows = Place(rt->GetTransform(), "Rows", {0.5f, 1}, {0, -360}, {340, 500});
    auto* layout = rows->GetGameObject().AddComponent<ui::VerticalLayoutGroup>();
    // Eleven rows of 40 with ten gaps of 4 take 440 + 40 = 480 of the box's 500 units. A twelfth
    // would need 524 and run over.
    layout->spacing = 4;
    // With control and expansion off, the group only positions its children. Each row keeps the
    // size its template gives it.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* list = Grouped<HUDLobbyPlayersList>(rt);
    list->playersListParent = &rows->GetTransform();
    return list;
}

}  // namespace

void HUDLobbyTemplates::Register(engine::Engine& e) {
    // A repeated call stops here, so the template is registered once per engine.
    if (e.HasTemplate(HUDLobbyPlayersList::kEntry)) return;
    // The builder captures nothing and works only on the object it is handed, so it does not
    // depend on anything alive at registration time.
    e.RegisterTemplate(HUDLobbyPlayersList::kEntry, [](engine::GameObject& r) {
        auto* rt = Rect(r);
        // Eleven rows under the local player's fit the list's 500 units: a full lobby stays inside it.
        rt->SetSizeDelta({340, 40});
        Fill(rt, {0.12f, 0.14f, 0.2f, 1})->raycastTarget = false;
        Transform& t = r.GetTransform();
        Fill(Place(t, "PlayerColor", {0, 0.5f}, {26, 0}, {30, 30}), kWhite)->raycastTarget = false;
        Label(t, "PlayerId", {-103, 0}, {30, 36}, 18, kMuted);
        Label(t, "Username", {-10, 0}, {150, 36}, 22, kWhite)->alignment = ui::TextAnchor::MiddleLeft;
        auto* items = Place(t, "DynamicItems", {1, 0.5f}, {-70, 0}, {130, 36});
        // The group is disabled as soon as it is added, so the fixed offsets below hold: crown at
        // -45, add button at 0, kick button at 45. While the group is enabled, it decides the
        // children's positions instead.
        items->GetGameObject().AddComponent<ui::HorizontalLayoutGroup>()->SetEnabled(false);
        auto* crown = Fill(Place(items->GetTransform(), "CrownIcon", {0.5f, 0.5f}, {-45, 0}, {28, 28}), kWhite);
        crown->raycastTarget = false;
        crown->sprite = Picture(kCrownPicture);
        // Neither button of the template gets a listener here. The list itself offers OnTriggerAdd
        // and OnTriggerKick for these actions.
        CaptionButton(Place(items->GetTransform(), "AddButton", {0.5f, 0.5f}, {0, 0}, {40, 34}), {0.2f, 0.55f, 0.3f, 1},
                      "+", 22);
        CaptionButton(Place(items->GetTransform(), "KickButton", {0.5f, 0.5f}, {45, 0}, {40, 34}),
                      {0.6f, 0.2f, 0.2f, 1}, "X", 20);
        // Added last, when the children that make up the row already exist under their names.
        r.AddComponent<HUDPlayerListLobbyEntry>();
    });
}

// The editor is created before the first lookup, so it exists even when SettingsView is missing
// and the rest is skipped. A missing HUDStateLobby costs only the player list and the friends
// panel; the summary and the edit button are still built.
void HUDLobbyTemplates::Build(Transform& hud) {
    GameConfigurationWidget* editor = BuildEditor(hud);
    Transform* settingsView = TransformExtensions::FindRecursive(&hud, "SettingsView");
    if (!settingsView) return;
    BuildDisplay(*settingsView);
    if (engine::Transform* lobby = TransformExtensions::FindRecursive(&hud, "HUDStateLobby")) {
        // The list has to exist first because the friends panel's builder takes it as an argument.
        HUDLobbyPlayersList* players = BuildPlayersList(*lobby);
        // The friends button opens the lobby's friends panel, drawn over the lobby.
        auto* friends = static_cast<UIWidget*>(MainMenuLayout::BuildLobbyFriends(hud, players));
        engine::Ref<UIWidget> panel(friends);
        if (Transform* button = TransformExtensions::FindRecursive(lobby, "FriendsButton"))
            if (auto* b = button->GetGameObject().GetComponent<ui::Button>())
                b->onClick.AddListener([panel] {
                    // One button serves both ways: it hides a visible panel and shows a hidden
                    // one. If the panel is gone, the press does nothing.
                    if (UIWidget* w = panel.Get()) w->IsVisible() ? w->Hide(false) : w->Show(false);
                });
    }
    // Only the leader's panel opens: the editor checks who asks.
    auto* edit = Place(*settingsView, "EditSettingsButton", {0.5f, 0}, {0, -30}, {200, 50});
    CaptionButton(edit, {0.25f, 0.35f, 0.6f, 1}, "EDIT", 24)->onClick.AddListener([editor] { editor->Show(false); });
    TranslatedCaption(edit->GetTransform(), "hud_edit");
    // The HUD root stays active, so it hears every state change.
    hud.GetGameObject().AddComponent<ShowOnLobby>()->targetObj = &edit->GetGameObject();
}
