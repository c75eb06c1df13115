/*
 * Builds the card slots panel: a row of code displays, three slots with arrow, LED and reader, and
 * three draggable cards. Sprites and colours are stored in parallel vectors on the
 * InsertCardTaskWidget, which picks from them by code each time it opens. Cards start in a
 * container as large as the panel and are moved under a separate mask while being inserted, so
 * both rectangles are handed to the widget.
 */
#include "minigames/cardslots/CardSlotsTemplates.h"

#include <cmath>
#include <string>

#include "minigames/cardslots/InsertCardTaskWidget.h"
#include "minigames/pieces/ShapeSprite.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectMask2D.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace CardSlotsTemplates {

namespace {

using namespace layout;
using namespace taskpanel;
using engine::Color;

constexpr int kCodeSide = 64;
constexpr float kSlotY = 120;
constexpr engine::Vector2 kCardSize{150, 90};

// Channels must lie in 0 to 1. The cast cuts off the fraction, so 0.25 gives 63, and alpha is
// fixed at opaque.
render::Pixel Ink(Color c) {
    return {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255), static_cast<uint8_t>(c.b * 255), 255};
}

// The code pictures printed on the cards: one, two and three dots.
std::shared_ptr<render::Sprite> CodePicture(int dots) {
    // Dots have radius 0.3 and spread evenly from -0.6 to 0.6: two sit at the ends, three at -0.6,
    // 0 and 0.6. A single dot is placed at 0 separately, because dots - 1 would divide by zero.
    return ShapeSprite::Make("Code" + std::to_string(dots), kCodeSide, {240, 240, 240, 255}, [dots](float u, float v) {
        for (int i = 0; i < dots; ++i) {
            const float cx = dots == 1 ? 0.0f : -0.6f + 1.2f * static_cast<float>(i) / static_cast<float>(dots - 1);
            if ((u - cx) * (u - cx) + v * v < 0.09f) return true;
        }
        return false;
    });
}

void BuildInsertCard(engine::GameObject& root) {
    auto& panel = MakeRoot(root, kPanelSize, {0.14f, 0.16f, 0.2f, 1});
    PanelText(panel, "Title", {0, 340}, {900, 60}, "minigame_title_insert_cards", 40);
    auto* w = root.AddComponent<InsertCardTaskWidget>();
    const Color codes[] = {{0.9f, 0.25f, 0.2f, 1}, {0.25f, 0.8f, 0.35f, 1}, {0.25f, 0.45f, 0.95f, 1}};
    // One pass adds to the three vectors together, so index i means the same colour in each; the
    // widget relies on this when it uses a code as the index.
    for (const Color& c : codes) {
        w->colorCodes.push_back(c);
        w->arrowEntrySprites.push_back(ShapeSprite::Make("Arrow", kCodeSide, Ink(c), [](float u, float v) {
            return v < 0.6f && v > -0.6f && std::abs(u) < (0.6f - v) * 0.7f;  // pointing up
        }));
        w->ledEntrySprites.push_back(
            ShapeSprite::Make("Led", kCodeSide, Ink(c), [](float u, float v) { return u * u + v * v < 0.7f; }));
    }
    for (int i = 0; i < 3; ++i) {
        auto& shown = FilledRect(panel, "CodeDisplay" + std::to_string(i),
                                 {-90.0f + 90.0f * static_cast<float>(i), 270}, {70, 70}, Color::White());
        shown.raycastTarget = false;
        w->correctCodesDisplay.emplace_back(&shown);
    }
    // Slots stand at x = -320, 0 and 320, the same columns as the cards below them.
    for (int i = 0; i < 3; ++i) {
        const float x = -320.0f + 320.0f * static_cast<float>(i);
        auto& slot = FilledRect(panel, "Slot" + std::to_string(i), {x, kSlotY}, {240, 190}, {0.24f, 0.26f, 0.32f, 1});
        slot.raycastTarget = false;
        auto& st = *slot.GetRectTransform();
        FilledRect(st, "Arrow", {-40, 45}, {56, 56}, Color::White()).raycastTarget = false;
        FilledRect(st, "Led", {50, 45}, {40, 40}, Color::White()).raycastTarget = false;
        FilledRect(st, "Reader", {0, -45}, {200, 30}, {0.05f, 0.05f, 0.07f, 1}).raycastTarget = false;
        Centred(st, "EntryArea", {0, -45}, {190, 60});
        w->entryAreas.emplace_back(slot.GetGameObject().AddComponent<HUDCardEntryArea>());
    }
    // Cards inside the mask are cut off where they enter a slot's reader.
    auto& mask = Centred(panel, "InsertCardMask", {0, -150}, {1100, 2 * (kSlotY - 45 + 150)});
    // The height is 2 * (120 - 45 + 150) = 450 around y = -150, so the top edge lies at -150 + 225
    // = 75, the centre line of the readers. Moving the slots or readers means changing this sum
    // too.
    mask.GetGameObject().AddComponent<ui::RectMask2D>();
    auto& container = Centred(panel, "CardsContainer", {0, 0}, kPanelSize);
    for (int i = 0; i < 3; ++i) {
        auto& card = FilledRect(container, "Card" + std::to_string(i), {-320.0f + 320.0f * static_cast<float>(i), -230},
                                kCardSize, {0.92f, 0.92f, 0.9f, 1});
        FilledRect(*card.GetRectTransform(), "ColorBar", {0, 30}, {150, 22}, Color::Black()).raycastTarget = false;
        FilledRect(*card.GetRectTransform(), "Code", {0, -12}, {90, 40}, {0.3f, 0.3f, 0.35f, 1}).raycastTarget = false;
        auto* entry = card.GetGameObject().AddComponent<HUDCardEntry>();
        // The container serves as the drag bounds as well as the card's parent outside insertion.
        entry->boundsRect = engine::Ref<ui::RectTransform>(&container);
        // The picture belongs to the card object, not to its colour. Codes are dealt anew on
        // opening, so the dots do not tell which slot fits.
        entry->cardCodeToDisplay = CodePicture(i + 1);
        w->cards.emplace_back(entry);
    }
    w->insertCardMask = engine::Ref<ui::RectTransform>(&mask);
    w->cardsContainer = engine::Ref<ui::RectTransform>(&container);
}

}  // namespace

// The check keeps a second call from registering the template again.
void Register(engine::Engine& e) {
    if (e.HasTemplate(kInsertCard)) return;
    e.RegisterTemplate(kInsertCard, BuildInsertCard);
}

}  // namespace CardSlotsTemplates
