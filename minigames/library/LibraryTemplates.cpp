/*
 * Builds the bookcase scene in code and registers it as a template. Places and items are created
 * in two containers, which the widget receives as refs and searches for its components. The
 * helpers at the top derive colour, size and name from an object's kind, so an item and its
 * matching places look related.
 */
#include "minigames/library/LibraryTemplates.h"

#include <string>

#include "minigames/library/LibrarySortTaskWidget.h"
#include "minigames/pieces/UIBurstEffect.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace LibraryTemplates {

namespace {
using Kind = LibrarySortableType;

// Places use the colour at alpha 0.3 and items at 1, so the tint of a place shows which kind
// belongs there. The value after the switch covers a kind outside the three cases.
engine::Color KindColor(Kind k, float alpha) {
    switch (k) {
        case Kind::Book:
            return {0.62f, 0.32f, 0.16f, alpha};
        case Kind::Poison:
            return {0.58f, 0.22f, 0.78f, alpha};
        case Kind::Vegetation:
            return {0.28f, 0.7f, 0.3f, alpha};
    }
    return {1, 1, 1, alpha};
}

// All three sizes fit inside the 150 x 140 place, the tallest being the book at 130.
engine::Vector2 KindSize(Kind k) {
    switch (k) {
        case Kind::Book:
            return {56, 130};
        case Kind::Poison:
            return {60, 90};
        case Kind::Vegetation:
            return {96, 104};
    }
    return {80, 80};
}

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Book:
            return "Book";
        case Kind::Poison:
            return "Poison";
        case Kind::Vegetation:
            return "Plant";
    }
    return "Item";
}
}  // namespace

void Register(engine::Engine& e) {
    if (e.HasTemplate(kLibrarySort)) return;
    e.RegisterTemplate(kLibrarySort, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_sort_library", 34);
        FilledRect(panel, "Bookcase", {0, -20}, {900, 620}, {0.26f, 0.16f, 0.1f, 1});
        // Both containers share one rectangle, so objects and places share anchored positions.
        auto& spots = Centred(panel, "Positions", {0, -20}, {900, 620});
        auto& objects = Centred(panel, "Items", {0, -20}, {900, 620});
        // Each kind appears once in every row and every column, giving three places per kind for
        // two items of it, so one place of each kind is left over.
        const Kind rows[3][3] = {{Kind::Book, Kind::Poison, Kind::Vegetation},
                                 {Kind::Vegetation, Kind::Book, Kind::Poison},
                                 {Kind::Poison, Kind::Vegetation, Kind::Book}};
        int n = 0;
        for (int r = 0; r < 3; ++r) {
            // Rows lie at y = 190, -10 and -210, and the columns below at x = -260, 0 and 260.
            const float y = 190.0f - 200.0f * static_cast<float>(r);
            // Shelves sit in the same container as the places but carry no position component, so
            // the widget's search passes over them.
            FilledRect(spots, "Shelf" + std::to_string(r), {0, y - 78}, {860, 18}, {0.45f, 0.3f, 0.18f, 1});
            for (int c = 0; c < 3; ++c) {
                const Kind k = rows[r][c];
                auto& spot = FilledRect(spots, "Position" + std::to_string(n++), {-260.0f + 260.0f * c, y}, {150, 140},
                                        KindColor(k, 0.3f));
                spot.GetGameObject().AddComponent<HUDLibrarySortablePosition>()->type = k;
            }
        }
        const Kind kinds[] = {Kind::Book, Kind::Book, Kind::Poison, Kind::Poison, Kind::Vegetation, Kind::Vegetation};
        // The counter restarts once for the items and then runs on across kinds, giving Book0,
        // Book1, Poison2, Poison3, Plant4 and Plant5.
        n = 0;
        for (Kind k : kinds) {
            // Items are created at the origin because AssignPositions moves them when the widget
            // opens.
            auto& image = FilledRect(objects, std::string(KindName(k)) + std::to_string(n++), {0, 0}, KindSize(k),
                                     KindColor(k, 1));
            auto& glow = FilledRect(image.GetGameObject().GetTransform(), "PlaceVFX", {0, 0},
                                    KindSize(k) + engine::Vector2{30, 30}, {1, 0.95f, 0.6f, 0.35f});
            // The glow is 30 units larger than the item in both directions, so it must not catch
            // the pointer in the item's stead.
            glow.raycastTarget = false;
            glow.GetGameObject().AddComponent<UIBurstEffect>()->duration = 0.6f;
            glow.GetGameObject().SetActive(false);
            auto* item = image.GetGameObject().AddComponent<HUDLibrarySortableItem>();
            item->type = k;
            item->highlightColor = {1, 0.9f, 0.4f, 1};
            item->DROP_SFX = "Sounds/SFX/Minigames/Mansion/SFX_BookLock";
        }
        auto* w = root.AddComponent<LibrarySortTaskWidget>();
        w->itemsContainer = engine::Ref<engine::Transform>(&objects);
        w->positionsContainer = engine::Ref<engine::Transform>(&spots);
        // Neighbouring places are at least 200 apart, more than twice 80, so a drop can be in
        // range of one place at most.
        w->distanceTreshold = 80;
    });
}

}  // namespace LibraryTemplates
