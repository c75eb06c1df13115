/*
 * Registers two templates: the small puff shown when a toy lands, and the toy basket task itself.
 * The task is a room holding the basket and the scattered toys, with the widget on the root given
 * the toys, the basket and the room.
 */
#include "minigames/toys/ToysTemplates.h"

#include <string>

#include "core/pools/PoolableObject.h"
#include "minigames/toys/OrganizeToysTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace ToysTemplates {

namespace {
// Look and starting place of one toy; the position is relative to the room's centre.
struct ToyLook {
    const char* name;
    engine::Vector2 at;
    engine::Color color;
};
// The basket covers x -150 to 150 and the toys are 80 wide, so the innermost one, at x -330, ends
// at -290 and none starts on the basket. The number of rows is also the number of toys the widget
// waits for.
constexpr ToyLook kToys[] = {
    {"ToyBlocks", {-380, 160}, {0.25f, 0.55f, 0.9f, 1}},
    {"ToyBall", {360, 190}, {0.9f, 0.3f, 0.25f, 1}},
    {"ToyBear", {-330, -170}, {0.7f, 0.5f, 0.3f, 1}},
    {"ToyJack", {390, -140}, {0.95f, 0.8f, 0.2f, 1}},
};
}  // namespace

void Register(engine::Engine& e) {
    // Tested apart from the task template, so either one is added even if the other already
    // exists.
    if (!e.HasTemplate(HUDToysBasket::BASKET_DROP_VFX))
        e.RegisterTemplate(HUDToysBasket::BASKET_DROP_VFX, [](engine::GameObject& root) {
            auto* rt = root.AddComponent<ui::RectTransform>();
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetSizeDelta({90, 40});
            auto* image = root.AddComponent<ui::Image>();
            image->color = {0.95f, 0.92f, 0.8f, 0.7f};
            image->raycastTarget = false;
            // Marks the puff as an object for the pool, unlike the task root below.
            root.AddComponent<PoolableObject>();
        });
    if (e.HasTemplate(kOrganizeToys)) return;
    e.RegisterTemplate(kOrganizeToys, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_organize_toys", 36);
        auto& room = Centred(panel, "ToysContainer", {0, -20}, {1040, 620});
        auto& basketImage = FilledRect(room, "Basket", {0, -40}, {300, 200}, {0.55f, 0.35f, 0.18f, 1});
        auto& basketT = basketImage.GetGameObject().GetTransform();
        // Relative to the basket's centre the zone spans y -40 to 120, while the basket's top edge
        // is at 100. It therefore reaches 20 above the rim.
        auto& zone = Centred(basketT, "DropZone", {0, 40}, {280, 160});
        auto& inside = FilledRect(basketT, "BasketInside", {0, 0}, {260, 170}, {0.3f, 0.18f, 0.08f, 1});
        inside.raycastTarget = false;
        auto* basket = basketImage.GetGameObject().AddComponent<HUDToysBasket>();
        basket->dropZone = engine::Ref<ui::RectTransform>(&zone);
        basket->insideContainer =
            engine::Ref<ui::RectTransform>(inside.GetGameObject().GetComponent<ui::RectTransform>());
        auto* w = root.AddComponent<OrganizeToysTaskWidget>();
        // Toys are added to the room after the basket, so they draw over it while dragged across.
        for (const ToyLook& look : kToys) {
            auto& image = FilledRect(room, look.name, look.at, {80, 80}, look.color);
            auto* toy = image.GetGameObject().AddComponent<HUDToy>();
            toy->toyRenderer = engine::Ref<ui::Image>(&image);
            toy->draggContainer = engine::Ref<ui::RectTransform>(&room);
            toy->toySFX = "SFX_JackInTheBoxLocked";
            w->toysToOrganize.emplace_back(toy);
        }
        w->toyBasket = engine::Ref<HUDToysBasket>(basket);
        w->toysContainer = engine::Ref<ui::RectTransform>(&room);
    });
}

}  // namespace ToysTemplates
