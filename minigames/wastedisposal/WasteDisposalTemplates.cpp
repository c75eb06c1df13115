/*
 * Describes the waste game's objects in code: three kinds of waste, the burn effect and the game
 * panel. One table of pieces drives both the template registration and the names given to the
 * widget, so the two stay in step. Build lays out the field, the crosshair layer and the score
 * display, then connects them to the widget. Register covers the pieces and the effect as well as
 * the panel, since the game asks for them by path while it runs.
 */
#include "minigames/wastedisposal/WasteDisposalTemplates.h"

#include <string>

#include "minigames/wastedisposal/HUDWasteDisposalItem.h"
#include "minigames/wastedisposal/WasteDisposalTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace WasteDisposalTemplates {

namespace {

using namespace layout;
using namespace taskpanel;

// The name serves twice: as the end of the template path and as the entry in itemsPrefabs. A new
// row in the table below is therefore enough to add a kind of waste.
struct Piece {
    const char* name;
    engine::Vector2 size;
    engine::Color color;
};
constexpr Piece kPieces[] = {
    {"WasteCan", {70, 100}, {0.6f, 0.65f, 0.7f, 1}},
    {"WasteBottle", {50, 120}, {0.35f, 0.7f, 0.45f, 1}},
    {"WasteBag", {110, 90}, {0.3f, 0.3f, 0.35f, 1}},
};

void RegisterPiece(engine::Engine& e, const Piece& p) {
    // Must be built the same way as in SpawnItem, for example
    // "Prefabs/Tasks/WasteDisposal/WasteCan"; otherwise the pool would be asked for a path nobody
    // registered.
    const std::string path = std::string(WasteDisposalTaskWidget::kPoolFolder) + p.name;
    if (e.HasTemplate(path)) return;
    // The piece is captured by value, so the builder does not depend on the caller's reference
    // when it runs later.
    e.RegisterTemplate(path, [p](engine::GameObject& root) {
        auto* rt = root.AddComponent<ui::RectTransform>();
        rt->SetSizeDelta(p.size);
        root.AddComponent<ui::Image>()->color = p.color;
        auto* item = root.AddComponent<HUDWasteDisposalItem>();
        item->points = 10;
        item->pointsSFX = "SFX_WastePoints";
    });
}

void BurnEffect(engine::GameObject& root) {
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->SetSizeDelta({120, 120});
    auto* image = root.AddComponent<ui::Image>();
    image->color = {1, 0.5f, 0.1f, 0.8f};
    // The flame appears where a piece was pressed and must not catch the next press there.
    image->raycastTarget = false;
}

void Build(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    // Above the field, clear of the score dial.
    PanelText(panel, "Title", {-80, 330}, {800, 60}, "minigame_title_burn_waste", 40);
    auto& field = FilledRect(panel, "Field", {-80, -20}, {820, 560}, {0.07f, 0.08f, 0.1f, 1});
    field.raycastTarget = false;
    // Same size as the field, because pieces are released at their parent's lower edge: here at y
    // -280, which is the bottom of the visible field.
    auto& items = Centred(field.GetGameObject().GetTransform(), "ItemsContainer", {0, 0}, {820, 560});
    // A child of the items container, so its position can be used directly for the pieces. From
    // its centre at 190, a piece sinking at 100 units per second needs 4.7 s to reach -280.
    auto& spawn = Centred(items, "SpawnArea", {0, 190}, {700, 100});
    // Also matches the field, so the crosshair's clamp ends at the field's borders: 410 to each
    // side, 280 up and down.
    auto& aim = Centred(field.GetGameObject().GetTransform(), "CrosshairContainer", {0, 0}, {820, 560});
    auto& cross = FilledRect(aim, "Crosshair", {0, 0}, {70, 70}, {1, 0.2f, 0.2f, 0.5f});
    // The crosshair sits under the pointer all the time; if it took raycasts, presses would not
    // reach the waste.
    cross.raycastTarget = false;
    FilledRect(cross.GetGameObject().GetTransform(), "CrosshairDot", {0, 0}, {14, 14}, {1, 1, 1, 1}).raycastTarget =
        false;
    FilledRect(panel, "ScoreBack", {420, -20}, {90, 460}, {0.1f, 0.1f, 0.14f, 1}).raycastTarget = false;
    auto& fill = FilledRect(panel, "ScoreFill", {420, -20}, {90, 460}, {1, 0.55f, 0.15f, 1});
    fill.raycastTarget = false;
    // Filled vertically from the bottom, so that SetFillAmount makes the bar rise with the score.
    fill.type = ui::Image::Type::Filled;
    fill.fillMethod = ui::Image::FillMethod::Vertical;
    fill.fillOrigin = ui::Image::OriginBottom;
    auto& dial = FilledRect(panel, "ScoreDial", {420, 270}, {110, 110}, {0.2f, 0.2f, 0.26f, 1});
    dial.raycastTarget = false;
    auto& needle =
        FilledRect(dial.GetGameObject().GetTransform(), "ScoreNeedle", {0, 0}, {10, 100}, {1, 0.9f, 0.3f, 1});
    needle.raycastTarget = false;
    auto* needleRect = needle.GetRectTransform();
    // The pivot at the bottom middle makes the needle swing about its lower end instead of
    // spinning about its centre.
    needleRect->SetPivot({0.5f, 0});

    auto* w = root.AddComponent<WasteDisposalTaskWidget>();
    w->maxScore = 100;
    w->spawnDelay = 0.6f;
    w->movementSpeed = 100;
    w->scoreFill = engine::Ref<ui::Image>(&fill);
    w->scoreNeedle = engine::Ref<ui::RectTransform>(needleRect);
    w->itemsContainer = engine::Ref<ui::RectTransform>(&items);
    w->crosshairContainer = engine::Ref<ui::RectTransform>(&aim);
    w->spawnArea = engine::Ref<ui::RectTransform>(&spawn);
    w->crosshair = engine::Ref<ui::Image>(&cross);
    // Drops the three empty default names, which would otherwise be drawn as spawns that produce
    // nothing.
    w->itemsPrefabs.clear();
    for (const Piece& p : kPieces) w->itemsPrefabs.emplace_back(p.name);
    w->backLoopSFX = "Sounds/SFX/SFX_WasteDisposalLoop";
}

}  // namespace

// Each template is checked first, so calling this again registers nothing twice.
void Register(engine::Engine& e) {
    for (const Piece& p : kPieces) RegisterPiece(e, p);
    if (!e.HasTemplate(HUDWasteDisposalItem::kBurnVFX)) e.RegisterTemplate(HUDWasteDisposalItem::kBurnVFX, BurnEffect);
    if (!e.HasTemplate(kWasteDisposal)) e.RegisterTemplate(kWasteDisposal, Build);
}

}  // namespace WasteDisposalTemplates
