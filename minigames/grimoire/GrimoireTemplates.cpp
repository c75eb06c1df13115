/*
 * Builds the book, its keyhole, three colour markers and three keys, then hands references to all
 * of them to the task widget. Creation order sets the draw order, which the widget relies on when
 * it hides, shows and fades the book's layers. Unlike a lookup by name, the wiring here is direct,
 * so a new piece has to be assigned to the widget as well.
 */
#include "minigames/grimoire/GrimoireTemplates.h"

#include <string>

#include "minigames/grimoire/OpenGrimoireTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace GrimoireTemplates {

namespace {

using namespace layout;
using namespace taskpanel;
using engine::Color;

// One row feeds both a marker and a key, so the two always carry the same code and tint.
struct KeySpec {
    const char* name;
    ColorCode code;
    engine::Vector2 at;
    float angle;
    Color color;
};

constexpr Color kBlue{0.25f, 0.45f, 0.95f, 1};
constexpr Color kYellow{0.95f, 0.85f, 0.25f, 1};
constexpr Color kOrange{0.95f, 0.5f, 0.15f, 1};
// Measured in the keys container. The hole, the lock and both insertion positions derive from it,
// so moving the hole moves them all.
constexpr engine::Vector2 kKeyHole{0, -60};

void BuildOpenGrimoire(engine::GameObject& root) {
    auto& panel = MakeRoot(root, kPanelSize, {0.14f, 0.1f, 0.12f, 1});
    PanelText(panel, "Title", {0, 340}, {900, 60}, "minigame_title_unlock_grimoire", 40);
    auto& container = Centred(panel, "KeysContainer", {0, -20}, {1060, 660});

    auto& back = FilledRect(container, "BookBackHalf", {0, 0}, {520, 440}, {0.35f, 0.08f, 0.1f, 1});
    back.raycastTarget = false;
    auto& front = FilledRect(container, "BookFrontHalf", {0, -90}, {520, 260}, {0.45f, 0.12f, 0.14f, 1});
    front.raycastTarget = false;
    auto& hole = FilledRect(container, "KeyHole", kKeyHole, {70, 100}, {0.08f, 0.05f, 0.05f, 1});
    hole.raycastTarget = false;
    auto& unlocked = FilledRect(container, "BookUnlocked", {0, 0}, {520, 440}, {0.5f, 0.16f, 0.18f, 1});
    unlocked.raycastTarget = false;
    // Lies directly over BookUnlocked, so fading it out uncovers the unlocked book.
    auto& cover = FilledRect(container, "BookWithoutLock", {0, 0}, {520, 440}, {0.45f, 0.12f, 0.14f, 1});
    cover.raycastTarget = false;
    auto& lock = FilledRect(container, "Lock", kKeyHole, {130, 150}, {0.8f, 0.65f, 0.2f, 1});
    lock.raycastTarget = false;
    auto& open = FilledRect(container, "BookOpen", {0, 0}, {900, 460}, {0.92f, 0.86f, 0.7f, 1});
    open.raycastTarget = false;
    FilledRect(*open.GetRectTransform(), "Spine", {0, 0}, {12, 460}, {0.35f, 0.08f, 0.1f, 1}).raycastTarget = false;

    auto* w = root.AddComponent<OpenGrimoireTaskWidget>();
    const KeySpec specs[] = {{"Blue", ColorCode::Blue, {-420, 180}, 20, kBlue},
                             {"Yellow", ColorCode::Yellow, {-420, -180}, -15, kYellow},
                             {"Orange", ColorCode::Orange, {420, 40}, 30, kOrange}};
    // Three markers at a spacing of 140 land on x = -140, 0 and 140, centred on the book.
    float x = -140;
    for (const auto& s : specs) {
        // Markers are children of the back half and vanish with it. At y = 150 they clear the
        // front half, whose top edge is at -90 + 130 = 40.
        auto& m = FilledRect(*back.GetRectTransform(), std::string("Marker") + s.name, {x, 150}, {70, 70}, s.color);
        m.raycastTarget = false;
        auto* marker = m.GetGameObject().AddComponent<HUDGrimoireMarker>();
        marker->colorCode = s.code;
        marker->renderer = engine::Ref<ui::Image>(&m);
        w->markers.emplace_back(marker);
        x += 140;
    }
    for (const auto& s : specs) {
        // Keys are siblings of the keyhole, because the widget subtracts their anchored positions
        // directly. Being created last, they draw above the book.
        auto& k = FilledRect(container, std::string("Key") + s.name, s.at, {56, 150}, s.color);
        FilledRect(*k.GetRectTransform(), "Bow", {0, 60}, {90, 60}, s.color).raycastTarget = false;
        k.GetRectTransform()->SetLocalEulerAngles({0, 0, s.angle});
        auto* key = k.GetGameObject().AddComponent<HUDGrimoireKey>();
        key->colorCode = s.code;
        key->keyRenderer = engine::Ref<ui::Image>(&k);
        key->draggContainer = engine::Ref<ui::RectTransform>(&container);
        w->keys.emplace_back(key);
    }
    w->keyHoleArea = engine::Ref<ui::RectTransform>(hole.GetRectTransform());
    // The key snaps to (0, 10), turns there, then slides 80 down to (0, -70).
    w->enteringPosition = kKeyHole + engine::Vector2{0, 70};
    w->insidePosition = kKeyHole + engine::Vector2{0, -10};
    w->insideZRotation = 90;
    w->bookFrontHalf = engine::Ref<engine::GameObject>(&front.GetGameObject());
    w->bookBackHalf = engine::Ref<engine::GameObject>(&back.GetGameObject());
    w->bookUnlocked = engine::Ref<engine::GameObject>(&unlocked.GetGameObject());
    w->bookOpen = engine::Ref<engine::GameObject>(&open.GetGameObject());
    w->bookWithoutLock = engine::Ref<ui::Image>(&cover);
    w->lockRenderer = engine::Ref<ui::Image>(&lock);
}

}  // namespace

void Register(engine::Engine& e) {
    if (e.HasTemplate(kOpenGrimoire)) return;
    e.RegisterTemplate(kOpenGrimoire, BuildOpenGrimoire);
}

}  // namespace GrimoireTemplates
