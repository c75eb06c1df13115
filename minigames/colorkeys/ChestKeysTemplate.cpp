/*
 * Builds the chest game's object tree and wires it to ChestKeysWidget: three chest looks on one
 * spot, a row of locks with a row of keys, the vampire with its drop target, and the garlic. One
 * outline material is made here and handed to the locks and the garlic, which clone it before use.
 * The game's order, keys first and garlic after, is left to the widget.
 */
#include <string>

#include "minigames/colorkeys/ChestKeysWidget.h"
#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "platform/ui/RaycastArea.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/pieces/UIOutline.h"

namespace ColorKeysTemplates {

namespace {
using namespace layout;
using namespace taskpanel;
using engine::Color;

}  // namespace

void BuildChestKeys(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_open_chest", 40);
    auto* w = root.AddComponent<ChestKeysWidget>();
    PopInContent(*w, panel);
    // The three arrays run in parallel: index i ties a state to its colour and object name. All
    // looks share one place and size, and UpdateView turns on the one for the current state.
    const ChestKeysState states[] = {ChestKeysState::Closed, ChestKeysState::Open, ChestKeysState::Completed};
    const Color looks[] = {{0.45f, 0.28f, 0.15f, 1}, {0.25f, 0.15f, 0.08f, 1}, {0.25f, 0.15f, 0.08f, 1}};
    const char* names[] = {"ChestClosed", "ChestOpen", "ChestCompleted"};
    for (int i = 0; i < 3; ++i) {
        auto& look = FilledRect(panel, names[i], {-160, 60}, {620, 300}, looks[i]);
        look.raycastTarget = false;
        w->stateToChests[states[i]] = Obj(look);
    }
    auto outline = std::make_shared<render::Material>();
    outline->SetName(UIOutline::kMaterial);
    // The two functions choose the concrete key and lock classes, while the row builder sees just
    // their bases. The lock function holds its own shared copy of the outline pointer.
    KeyRows rows = BuildKeyRows(
        panel, panel, {-160, 120}, {-160, -220}, 3,
        [](engine::GameObject& g) -> HUDColorKeysKey* { return g.AddComponent<HUDChestKey>(); },
        [outline](engine::GameObject& g) -> HUDColorKeysSlot* {
            auto* lock = g.AddComponent<HUDChestLock>();
            auto& rect = *g.GetComponent<ui::RectTransform>();
            // Padlock and keyhole cover the same area, because SwitchLockObjects shows one and
            // hides the other.
            auto& padlock = FilledRect(rect, "Lock", {0, 0}, {110, 120}, {0.8f, 0.7f, 0.3f, 1});
            auto& keyhole = FilledRect(rect, "KeyLock", {0, 0}, {110, 120}, {0.15f, 0.15f, 0.18f, 1});
            padlock.raycastTarget = keyhole.raycastTarget = false;
            lock->lockObject = Obj(padlock);
            lock->lockRenderer = engine::Ref<ui::Image>(&padlock);
            lock->keyLockObject = Obj(keyhole);
            lock->keyLockRenderer = engine::Ref<ui::Image>(&keyhole);
            lock->uiOutlineMaterialReference = outline;
            return lock;
        });
    w->keySlotsParent = engine::Ref<ui::RectTransform>(rows.slots);
    w->keysParent = engine::Ref<ui::RectTransform>(rows.keys);
    // One pair for each of the three keys and locks requested above.
    w->keyColorsIds = {DefaultPairs()[0], DefaultPairs()[1], DefaultPairs()[2]};

    auto& vampire = FilledRect(panel, "Vampire", {380, 40}, {200, 300}, Color::White());
    w->vampireImage = engine::Ref<ui::Image>(&vampire);
    w->normalVampire = Swatch({0.55f, 0.2f, 0.3f, 1});
    w->scaredVampire = Swatch({0.85f, 0.85f, 1, 1});
    vampire.sprite = w->normalVampire;
    // The garlic snaps to the position of this small target, at the middle of the vampire picture.
    auto& target =
        Centred(*vampire.GetGameObject().GetComponent<ui::RectTransform>(), "VampireSlot", {0, 0}, {120, 120});
    w->vampireSlot = engine::Ref<HUDChestVampire>(target.GetGameObject().AddComponent<HUDChestVampire>());

    // Lies inside the chest: it spans y = -85 to 25, and the chest looks span -90 to 210. It is
    // created after them, so it is drawn on top.
    auto& garlicRect = Centred(panel, "Garlic", {-160, -30}, {110, 110});
    garlicRect.GetGameObject().AddComponent<ui::RaycastArea>();
    auto& bulb = Centred(garlicRect, "SideKey", {0, 0}, {110, 110});
    auto& garlicImage = FilledRect(bulb, "Bulb", {0, 0}, {100, 100}, {0.95f, 0.93f, 0.85f, 1});
    garlicImage.raycastTarget = false;
    auto* garlic = garlicRect.GetGameObject().AddComponent<HUDChestGarlic>();
    garlic->highLight = engine::Ref<ui::Image>(&garlicImage);
    // HUDChestGarlic::Initialize clones this, and SetCanDrag puts the clone on the picture once
    // dragging is allowed.
    garlic->highLightMaterialReference = outline;
    garlic->sideKey = engine::Ref<engine::GameObject>(&bulb.GetGameObject());
    garlic->edgesContainer = engine::Ref<ui::RectTransform>(&panel);
    w->garlic = engine::Ref<HUDChestGarlic>(garlic);
    w->openChestSFX = "Sounds/SFX/Minigames/Mansion/SFX_OpenChest";
}

}  // namespace ColorKeysTemplates
