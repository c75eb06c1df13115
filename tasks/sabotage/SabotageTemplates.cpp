/*
 * Builds two repair screens in code and registers their builders under template names. Each
 * builder lays out the visible pieces, creates the step components below one "SubTasks" node,
 * wires the pieces into the steps, and adds the task widget to the root last. The widget finds its
 * steps by searching that node, so a step placed elsewhere would not join the chain, and the ids
 * 0, 1 and 2 decide the order of play. The pieces themselves may sit outside the node, because
 * steps reach them through references.
 */
#include "tasks/sabotage/SabotageTemplates.h"

#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/pieces/UIOutline.h"
#include "tasks/sabotage/AlienSabotageTaskWidget.h"
#include "tasks/sabotage/RitualSabotageTaskWidget.h"

namespace SabotageTemplates {

namespace {

using namespace layout;
using namespace taskpanel;

// The suitcase: the screen at the top, the key slot on the left, four switches in the middle and
// the covered button on the right; the three steps below "SubTasks" in the order key, switches,
// button.
void BuildAlien(engine::GameObject& root) {
    auto& panel = MakeRoot(root, kPanelSize, {0.22f, 0.2f, 0.18f, 1});
    auto& screen = FilledRect(panel, "Screen", {0, 270}, {700, 110}, {0.05f, 0.15f, 0.08f, 1});
    Label(screen.GetGameObject().GetTransform(), "ScreenText", {0, 0}, {680, 100}, 34, {0.4f, 1, 0.5f, 1}, "");
    // No reference is stored for this component; the widget's OnSetup looks it up among its
    // children.
    screen.GetGameObject().AddComponent<HUDAlienSabotageScreenController>();
    auto& steps = Centred(panel, "SubTasks", {0, 0}, {10, 10});

    FilledRect(panel, "KeySlot", {-380, -40}, {90, 400}, {0.1f, 0.1f, 0.1f, 1});
    // Two small markers bound the key's travel: from y 100 down to y -160, a span of 260. The key
    // is created at the upper one.
    auto& top = Centred(panel, "KeyTop", {-380, 100}, {10, 10});
    auto& bottom = Centred(panel, "KeyBottom", {-380, -160}, {10, 10});
    auto& keyImage = FilledRect(panel, "Key", {-380, 100}, {70, 130}, {0.9f, 0.75f, 0.3f, 1});
    auto* key = keyImage.GetGameObject().AddComponent<HUDAlienSabotageKey>();
    key->maxY = engine::Ref<ui::RectTransform>(&top);
    key->minY = engine::Ref<ui::RectTransform>(&bottom);
    auto* keyStep = engine::GameObject::Create("InsertKey", &steps)->AddComponent<HUDInsertKeySubTask>();
    keyStep->id = 0;
    keyStep->key = engine::Ref<HUDAlienSabotageKey>(key);

    // This step lives on the parent of the switches, unlike the key and button steps, which get
    // objects of their own and refer to their pieces.
    auto& switchesRect = Centred(steps, "Switches", {0, 0}, {10, 10});
    auto* switchStep = switchesRect.GetGameObject().AddComponent<HUDSwitchesSubTask>();
    switchStep->id = 1;
    for (int i = 0; i < 4; ++i) {
        // The centres are 100 apart and symmetric about the middle: x is -150, -50, 50 and 150. At
        // a width of 80 this leaves gaps of 20.
        auto& base = FilledRect(switchesRect, "Switch" + std::to_string(i + 1),
                                {-150.0f + 100.0f * static_cast<float>(i), -40}, {80, 160}, {0.12f, 0.12f, 0.14f, 1});
        auto* sw = base.GetGameObject().AddComponent<HUDAlienSabotageSwitch>();
        auto& lever =
            FilledRect(base.GetGameObject().GetTransform(), "Lever", {0, 0}, {24, 120}, {0.75f, 0.75f, 0.8f, 1});
        // Lever and lights take no raycasts, so the pointer target is the base, which carries the
        // switch component.
        lever.raycastTarget = false;
        FilledRect(base.GetGameObject().GetTransform(), "GreenLight", {0, -95}, {26, 26}, {0.2f, 0.9f, 0.3f, 1})
            .raycastTarget = false;
        FilledRect(base.GetGameObject().GetTransform(), "RedLight", {0, -95}, {26, 26}, {0.9f, 0.2f, 0.2f, 1})
            .raycastTarget = false;
        (void)sw;
    }
    // The switch panel sits in the suitcase, not at the steps' origin.
    switchesRect.SetAnchoredPosition({0, 0});

    auto& buttonImage = FilledRect(panel, "BigButton", {360, -40}, {200, 200}, {0.85f, 0.15f, 0.15f, 1});
    auto* button = buttonImage.GetGameObject().AddComponent<HUDAlienSabotageButton>();
    // Created after the button and 30 units larger each way, so it lies over the whole button. The
    // press step gets references to both.
    auto& cover = FilledRect(panel, "ButtonCover", {360, -40}, {230, 230}, {0.35f, 0.4f, 0.45f, 0.9f});
    auto* pressStep = engine::GameObject::Create("PressButton", &steps)->AddComponent<HUDPressButtonSubTask>();
    pressStep->id = 2;
    pressStep->button = engine::Ref<HUDAlienSabotageButton>(button);
    pressStep->buttonCover = engine::Ref<engine::GameObject>(&cover.GetGameObject());

    auto* w = root.AddComponent<AlienSabotageTaskWidget>();
    // OnSetup reads both references, so it has to run after these assignments; with no container
    // the chain would be empty.
    w->subTasksContainer = engine::Ref<engine::Transform>(&steps);
    w->actionButton = engine::Ref<HUDAlienSabotageButton>(button);
}

// The altar under a title telling the three steps: three heads to drop on it, four candles to
// light, and the stirring stick circling its pivot; the steps below "SubTasks" in that order.
void BuildRitual(engine::GameObject& root) {
    auto& panel = MakeRoot(root, kPanelSize, {0.18f, 0.12f, 0.2f, 1});
    PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_ritual", 40);
    auto& steps = Centred(panel, "SubTasks", {0, 0}, {10, 10});
    auto& altar = FilledRect(panel, "Altar", {0, 40}, {260, 160}, {0.35f, 0.3f, 0.32f, 1});
    auto& heads = Centred(panel, "Heads", {0, 0}, {10, 10});
    // One outline material serves as the highlight reference of all three heads.
    auto outline = UIOutline::NewMaterial();
    for (int i = 0; i < 3; ++i) {
        // The heads form a column at x -420, with y at 220, 70 and -80.
        auto& head = FilledRect(heads, "Head" + std::to_string(i + 1), {-420, 220.0f - 150.0f * static_cast<float>(i)},
                                {100, 100}, {0.75f, 0.7f, 0.6f, 1});
        auto* item = head.GetGameObject().AddComponent<HUDDraggeableItem>();
        item->highlightReference = outline;
        item->animateGrab = true;
    }
    auto* dragStep = engine::GameObject::Create("DragHeads", &steps)->AddComponent<HUDRitualHeadDragSubTask>();
    dragStep->id = 0;
    dragStep->objectsContainer = engine::Ref<engine::Transform>(&heads);
    dragStep->targetPosition = engine::Ref<ui::RectTransform>(altar.GetGameObject().GetComponent<ui::RectTransform>());
    // Twice the default reach, which makes the drop on the altar more forgiving.
    dragStep->dragTreshold = 60;

    auto& candles = Centred(panel, "Candles", {0, -180}, {10, 10});
    for (int i = 0; i < 4; ++i) {
        // The x positions are -240, -80, 80 and 240 within the candle row.
        auto& candle = FilledRect(candles, "Candle" + std::to_string(i + 1),
                                  {-240.0f + 160.0f * static_cast<float>(i), 0}, {40, 120}, {0.9f, 0.88f, 0.8f, 1});
        // The candle is 120 tall, so its top is at y 60; a flame 40 tall centred at 80 spans 60 to
        // 100 and stands exactly on it.
        auto& flame = FilledRect(candle.GetGameObject().GetTransform(), "Flame", {0, 80}, {26, 40}, {1, 0.6f, 0.1f, 1});
        flame.raycastTarget = false;
        // Starts unlit: the click handler activates this object through clickVFX, and
        // ResetClickable hides it again.
        flame.GetGameObject().SetActive(false);
        auto* click = candle.GetGameObject().AddComponent<HUDOneClickTask>();
        click->clickVFX = engine::Ref<engine::GameObject>(&flame.GetGameObject());
    }
    auto* candleStep =
        engine::GameObject::Create("LightCandles", &steps)->AddComponent<HUDLightCandlesSabotageSubtask>();
    candleStep->id = 1;
    candleStep->candlesContainer = engine::Ref<engine::Transform>(&candles);

    auto& pivot = Centred(steps, "StirPivot", {380, 40}, {10, 10});
    // The offset of 60 from the pivot is the radius of the stirring circle. The stick must stay
    // the pivot's first child, because the step's Init picks child 0.
    auto& stick = FilledRect(pivot, "Stick", {60, 0}, {30, 200}, {0.55f, 0.35f, 0.2f, 1});
    // The step sits on the stick itself, so pressing the stick's image reaches its pointer
    // handlers. The widget still finds it, two levels below "SubTasks".
    auto* stir = stick.GetGameObject().AddComponent<HUDHoldToSabotageSubtask>();
    stir->id = 2;
    stir->stickParent = engine::Ref<ui::RectTransform>(&pivot);
    // A full circle takes four seconds of holding.
    stir->rotateMagnitude = 90;

    auto* w = root.AddComponent<RitualSabotageTaskWidget>();
    w->subTasksContainer = engine::Ref<engine::Transform>(&steps);
    w->stirTask = engine::Ref<HUDHoldToSabotageSubtask>(stir);
}

}  // namespace

void Register(engine::Engine& e) {
    // The check makes repeated calls harmless: a name that already has a template keeps it.
    if (!e.HasTemplate(kAlien)) e.RegisterTemplate(kAlien, BuildAlien);
    if (!e.HasTemplate(kRitual)) e.RegisterTemplate(kRitual, BuildRitual);
}

}  // namespace SabotageTemplates
