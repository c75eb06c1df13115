/*
 * Builds the cauldron game's object tree and wires it to CauldronTaskWidget: three cauldrons with
 * two recipe icons each above a row of six draggable ingredients. The widget is added early, and
 * its labels, ingredient list and parents are filled in as the pieces come into being. What is
 * built here carries no pairing of ingredient and cauldron; the widget's ResetTask deals that out.
 */
#include <array>
#include <memory>
#include <string>

#include "minigames/colorkeys/CauldronTaskWidget.h"
#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "minigames/colorkeys/HUDCauldronItemDrag.h"
#include "minigames/colorkeys/HUDCauldronSlot.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RaycastArea.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace ColorKeysTemplates {

namespace {

using namespace layout;
using namespace taskpanel;
using engine::Color;
using engine::Vector2;

// These go together with the widget's ids, which is 3 by default. The ingredients should divide
// evenly: with 7, the integer division gives 2 icons per cauldron while ResetTask would deal 3
// ingredients to cauldron 0.
constexpr int kCauldrons = 3;
constexpr int kIngredients = 6;

// For fields that refer to a whole object instead of one of its components.
engine::Ref<engine::GameObject> Obj(engine::Component& c) {
    return engine::Ref<engine::GameObject>(&c.GetGameObject());
}
ui::RectTransform& RectOf(ui::Graphic& g) { return *g.GetGameObject().GetComponent<ui::RectTransform>(); }

}  // namespace

void BuildCauldron(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_brew_potion", 40);
    auto* w = root.AddComponent<CauldronTaskWidget>();
    // Between the title and the cauldrons' recipe icons.
    ui::Text& status = *Label(panel, "StatusText", {0, 282}, {1000, 44}, 30, {1, 0.85f, 0.95f, 1}, "");
    ui::Text& timer = *Label(panel, "TimerText", {0, -10}, {300, 80}, 64, engine::Color::White(), "");
    w->statusText = engine::Ref<ui::Text>(&status);
    w->timerText = engine::Ref<ui::Text>(&timer);

    static const std::array<Color, kIngredients> kinds{Color{0.85f, 0.2f, 0.2f, 1}, Color{0.95f, 0.75f, 0.2f, 1},
                                                       Color{0.3f, 0.75f, 0.3f, 1}, Color{0.3f, 0.5f, 0.95f, 1},
                                                       Color{0.7f, 0.4f, 0.9f, 1},  Color{0.95f, 0.95f, 0.95f, 1}};
    // The id is the colour's index. This order is just the starting one, since ResetTask shuffles
    // the list before handing it out.
    for (int i = 0; i < kIngredients; ++i)
        w->cauldronItems.push_back({i, Swatch(kinds[static_cast<size_t>(i)]), "Sounds/SFX/SFX_PickKey"});

    auto& slots = Centred(panel, "Cauldrons", {0, 110}, {1000, 260});
    for (int c = 0; c < kCauldrons; ++c) {
        const std::string n = std::to_string(c);
        // The factor c - 1 centres the three cauldrons on x = -320, 0 and 320, leaving 80 units
        // between pots 240 wide.
        auto& pot = Centred(slots, "Cauldron" + n, {(static_cast<float>(c) - 1) * 320, -20}, {240, 200});
        pot.GetGameObject().AddComponent<ui::RaycastArea>();
        auto& normal = FilledRect(pot, "CauldronNormal", {0, 0}, {240, 180}, {0.22f, 0.22f, 0.26f, 1});
        // Covers the normal look exactly. The colour matches ANOMALY_COLOR in the status text: its
        // blue part CA is 202, and 202 / 255 is about 0.79.
        auto& anomalous = FilledRect(pot, "CauldronAnomalous", {0, 0}, {240, 180}, {1, 0, 0.79f, 1});
        auto& splash = FilledRect(pot, "Splash", {0, 95}, {160, 40}, {0.4f, 0.9f, 0.5f, 0.8f});
        auto& drop = Centred(pot, "DropPosition", {0, 60}, {40, 40});
        // The pictures let pointer events through, so the RaycastArea on the pot itself receives
        // them.
        normal.raycastTarget = anomalous.raycastTarget = splash.raycastTarget = false;
        auto* slot = pot.GetGameObject().AddComponent<HUDCauldronSlot>();
        slot->cauldronNormal = Obj(normal);
        slot->cauldronAnomalous = Obj(anomalous);
        slot->splashVFX = Obj(splash);
        slot->dropPositionRectTransform = engine::Ref<ui::RectTransform>(&drop);
        slot->anomalySelectedSFX = "Sounds/SFX/SFX_MinigameStepDone";
        for (int k = 0; k < kIngredients / kCauldrons; ++k) {
            // The two icons sit at x = -35 and 35, which leaves a gap of 14 between squares of 56.
            auto& icon = FilledRect(pot, "Icon" + std::to_string(k), {(static_cast<float>(k) - 0.5f) * 70, 135},
                                    {56, 56}, Color::White());
            auto& cross = FilledRect(RectOf(icon), "Cross", {0, 0}, {60, 10}, {0.95f, 0.1f, 0.1f, 1});
            // The cross is a single flat bar, turned to lie as a diagonal stroke over the icon.
            cross.GetGameObject().GetTransform().SetLocalEulerAngles({0, 0, 45});
            icon.raycastTarget = cross.raycastTarget = false;
            auto* item = icon.GetGameObject().AddComponent<HUDCauldronSlotItem>();
            item->itemImage = engine::Ref<ui::Image>(&icon);
            item->completedCrossObject = Obj(cross);
            slot->cauldromSlotItems.emplace_back(item);
        }
    }
    auto& row = Centred(panel, "Ingredients", {0, -250}, {980, 140});
    auto* layout = row.GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
    // With control and expansion off, the pieces keep their own size of 110. Six pieces and five
    // gaps take 660 + 250 = 910, which fits the row's 980.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->spacing = 50;
    for (int i = 0; i < kIngredients; ++i) {
        // Starting places run from -400 to 400 in steps of 160, the same step the layout group
        // makes from 110 of width and 50 of spacing.
        auto& piece =
            Centred(row, "Ingredient" + std::to_string(i), {(static_cast<float>(i) - 2.5f) * 160, 0}, {110, 110});
        piece.GetGameObject().AddComponent<ui::RaycastArea>();
        // The picture hangs under a holder of its own, so the drag component can refer to the
        // visible part apart from the piece that takes the pointer.
        auto& side = Centred(piece, "SideKey", {0, 0}, {110, 110});
        auto& picture = FilledRect(side, "Item", {0, 0}, {100, 100}, Color::White());
        picture.raycastTarget = false;
        auto* drag = piece.GetGameObject().AddComponent<HUDCauldronItemDrag>();
        drag->highLight = engine::Ref<ui::Image>(&picture);
        drag->sideKey = engine::Ref<engine::GameObject>(&side.GetGameObject());
        drag->edgesContainer = engine::Ref<ui::RectTransform>(&panel);
        drag->dropSFXs = {"Sounds/SFX/SFX_InsertKey"};
    }
    // ResetTask also uses this row as the parent it returns each ingredient to before a new deal.
    w->keysParent = engine::Ref<ui::RectTransform>(&row);
    w->keySlotsParent = engine::Ref<ui::RectTransform>(&slots);
}

}  // namespace ColorKeysTemplates
