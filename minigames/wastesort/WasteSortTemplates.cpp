/*
 * Assembles the waste sort panel in code and registers it as a template under kWasteSort. Build
 * lays out the scenery first, then the bins, the resting slots and the pieces, and last adds the
 * widget that receives the slot and piece containers. Bins and pieces carry the same colour enum,
 * on HUDSortableArea and HUDSortableWaste, and both are painted through ColorOf, so what the
 * player sees agrees with the stored value.
 */
#include "minigames/wastesort/WasteSortTemplates.h"

#include <string>

#include "minigames/wastesort/HUDSortableArea.h"
#include "minigames/wastesort/WasteSortTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace WasteSortTemplates {

namespace {

using namespace layout;
using namespace taskpanel;

engine::Color ColorOf(SortableWasteColor c) {
    switch (c) {
        case SortableWasteColor::Blue:
            return {0.25f, 0.45f, 0.95f, 1};
        case SortableWasteColor::Red:
            return {0.9f, 0.25f, 0.2f, 1};
        case SortableWasteColor::Green:
            return {0.25f, 0.8f, 0.35f, 1};
        case SortableWasteColor::Orange:
            return {1, 0.6f, 0.15f, 1};
        // A colour without a case here shows as white instead of failing.
        default:
            return engine::Color::White();
    }
}

struct Bin {
    const char* name;
    SortableWasteColor color;
    engine::Vector2 at, size;
};
// Each bin sits where its pieces are sucked: blue to the left, red and green to the right,
// orange down.
constexpr Bin kBins[] = {
    {"BlueBin", SortableWasteColor::Blue, {-480, -60}, {120, 220}},
    {"RedBin", SortableWasteColor::Red, {480, 60}, {120, 200}},
    {"GreenBin", SortableWasteColor::Green, {480, -190}, {120, 200}},
    {"OrangeBin", SortableWasteColor::Orange, {0, -330}, {260, 90}},
};
// One piece is built per entry: two blue, two green, one red and one orange. Keep as many slots as
// pieces, six of each now, so that each piece can have its own place.
constexpr SortableWasteColor kPieces[] = {SortableWasteColor::Blue,  SortableWasteColor::Red,
                                          SortableWasteColor::Green, SortableWasteColor::Orange,
                                          SortableWasteColor::Blue,  SortableWasteColor::Green};
constexpr engine::Vector2 kSlots[] = {{-250, -40}, {-80, -40}, {90, -40}, {-250, -190}, {-80, -190}, {90, -190}};

void Build(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_sort_waste", 40);
    FilledRect(panel, "Table", {-80, -110}, {620, 330}, {0.35f, 0.3f, 0.25f, 1}).raycastTarget = false;
    FilledRect(panel, "Chute", {0, 190}, {120, 140}, {0.2f, 0.22f, 0.26f, 1}).raycastTarget = false;
    // The collider takes the full size of the drawn bin, so changing a size in kBins moves both
    // together.
    for (const Bin& b : kBins) {
        auto& bin = FilledRect(panel, b.name, b.at, b.size, ColorOf(b.color));
        bin.raycastTarget = false;
        bin.GetGameObject().AddComponent<physics::BoxCollider2D>()->size = b.size;
        bin.GetGameObject().AddComponent<HUDSortableArea>()->wasteColor = b.color;
    }
    auto& slots = Centred(panel, "Positions", {0, 0}, {1100, 760});
    for (size_t i = 0; i < std::size(kSlots); ++i) Centred(slots, "Slot" + std::to_string(i), kSlots[i], {10, 10});
    // Same centre and size as the slots' container, so a slot at {-250, -40} names the same spot
    // for a piece in the pile.
    auto& pile = Centred(panel, "Wastes", {0, 0}, {1100, 760});
    for (size_t i = 0; i < std::size(kPieces); ++i) {
        // Pieces start stacked on one point at the chute's lower end: the chute spans y 120 to
        // 260, a piece 65 to 135.
        auto& piece = FilledRect(pile, "Waste" + std::to_string(i), {0, 100}, {70, 70}, ColorOf(kPieces[i]));
        auto* rb = piece.GetGameObject().AddComponent<physics::Rigidbody2D>();
        // Without gravity a piece stays where it is put, and the strong damping soon stops one
        // that was pushed.
        rb->gravityScale = 0;
        rb->linearDamping = 8;
        // Three units smaller than the picture on each side, so neighbours may overlap slightly
        // before they collide.
        piece.GetGameObject().AddComponent<physics::BoxCollider2D>()->size = {64, 64};
        piece.GetGameObject().AddComponent<HUDSortableWaste>()->wasteColor = kPieces[i];
    }
    auto* w = root.AddComponent<WasteSortTaskWidget>();
    w->wasteContainer = engine::Ref<ui::RectTransform>(&pile);
    w->positionsContainer = engine::Ref<ui::RectTransform>(&slots);
}

}  // namespace

void Register(engine::Engine& e) {
    if (!e.HasTemplate(kWasteSort)) e.RegisterTemplate(kWasteSort, Build);
}

}  // namespace WasteSortTemplates
