/*
 * Builds the widget tree of the solar panel game in code and registers the builder under its
 * prefab path. Build places the machine, cable, panel, progress bar and button first, then adds
 * the task widget to the root and gives it its time, colours and sounds. Pointer presses on the
 * button travel through a relay to the widget's hold methods. Creation order doubles as draw
 * order, so moving a block can hide one element behind another.
 */
#include "minigames/cleansolarpanel/CleanSolarPanelTemplates.h"

#include "minigames/cleansolarpanel/CleanSolarPanelTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/pieces/TaskPointerRelay.h"
#include "ui/buttons/ButtonHighlightHelper.h"

namespace CleanSolarPanelTemplates {

namespace {

using namespace layout;
using namespace taskpanel;

void Build(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    // Sibling order matters: the cable's area is moved to index 3 (above the machine) while loose
    // and to index 0 (behind it) once plugged.
    PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_clean_solar_panel", 40);
    auto& machine = FilledRect(panel, "Machine", {-200, -40}, {360, 300}, {0.32f, 0.36f, 0.44f, 1});
    // Scenery is taken out of raycasts so that it cannot catch the pointer in front of the cable
    // or the button.
    machine.raycastTarget = false;
    // Offsets count from the parent's centre: the machine is 300 high, so y 150 puts the socket on
    // its top edge, at (-200, 110) in the panel.
    FilledRect(machine.GetGameObject().GetTransform(), "Socket", {0, 150}, {70, 30}, {0.08f, 0.08f, 0.1f, 1})
        .raycastTarget = false;
    FilledRect(machine.GetGameObject().GetTransform(), "LaserVFX", {0, -60}, {220, 16}, {1, 0.3f, 0.3f, 0.6f})
        .raycastTarget = false;
    auto& cables = Centred(panel, "CableArea", {-200, 100}, {700, 420});
    // Area (-200, 100) plus offset (0, 10) gives (-200, 110), exactly over the socket, so the
    // cable is laid out in its plugged place. initialPosition below names another spot, (170, 70).
    // Unlike the scenery, the image keeps its raycast setting.
    auto& cableImage = FilledRect(cables, "Cable", {0, 10}, {50, 60}, {1, 0.55f, 0.1f, 1});
    auto* cable = cableImage.GetGameObject().AddComponent<HUDColorCable>();
    cable->cableImage = engine::Ref<ui::Image>(&cableImage);
    cable->initialPosition = {170, 70};
    // This material is separate from the button's outline further down, though both carry the same
    // name, so changing one does not light up the other.
    auto glowing = std::make_shared<render::Material>();
    glowing->SetName("Materials/UISpriteOutline");
    cableImage.SetMaterial(glowing);
    auto& solar = FilledRect(panel, "SolarPanel", {250, 120}, {380, 230}, {0.2f, 0.3f, 0.55f, 1});
    solar.raycastTarget = false;
    FilledRect(solar.GetGameObject().GetTransform(), "Dust", {0, 0}, {340, 190}, {0.55f, 0.5f, 0.4f, 0.6f})
        .raycastTarget = false;
    FilledRect(panel, "ProgressBack", {250, -60}, {380, 36}, {0.08f, 0.09f, 0.12f, 1}).raycastTarget = false;
    // Same rectangle as ProgressBack and created after it: the unfilled part of the bar lets the
    // dark back show through, and the fill grows from the left.
    auto& bar = FilledRect(panel, "ProgressBar", {250, -60}, {380, 36}, engine::Color::White());
    bar.raycastTarget = false;
    bar.type = ui::Image::Type::Filled;
    bar.fillMethod = ui::Image::FillMethod::Horizontal;
    bar.fillOrigin = ui::Image::OriginLeft;
    // Created before the button and 40 units larger each way, so a rim of 20 units shows around
    // it: (300 - 260) / 2 and (130 - 90) / 2.
    auto& glow = FilledRect(panel, "ButtonHigthLigth", {250, -220}, {300, 130}, {0.4f, 1, 0.6f, 1});
    glow.raycastTarget = false;
    auto* breath = glow.GetGameObject().AddComponent<AlphaBreathingSequence>();
    breath->minValue = 0.05f;
    breath->maxValue = 0.6f;
    breath->beatSpeed = 0.6f;
    ui::Button& button =
        PanelButton(panel, "CleanButton", {250, -220}, {260, 90}, {0.25f, 0.6f, 0.35f, 1}, "minigame_button_clean");
    // Its outline lights up once the cable is plugged in.
    auto* highlight = button.GetGameObject().AddComponent<ButtonHighlightHelper>();
    auto outline = std::make_shared<render::Material>();
    outline->SetName("Materials/UISpriteOutline");
    highlight->highlightReference = outline;
    auto& lamp = FilledRect(panel, "CanCleanImage", {420, -220}, {36, 36}, {0.3f, 1, 0.4f, 1});
    lamp.raycastTarget = false;
    // Holding needs both the press and the release, which a button's single click does not give,
    // so the relay forwards the two separately.
    auto* relay = button.GetGameObject().AddComponent<TaskPointerRelay>();
    auto* w = root.AddComponent<CleanSolarPanelTaskWidget>();
    w->requiredTime = 1;
    w->fillStartColor = {0.9f, 0.75f, 0.3f, 1};
    w->fillEndColor = {0.3f, 0.9f, 0.45f, 1};
    w->fillingSound = "SFX_SolarPanelCleanLoop";
    w->startMovmentSound = "SFX_SolarPanelCleanStart";
    w->endMovmentSound = "SFX_SolarPanelCleanStop";
    // The callbacks hold a Ref, not the raw pointer, and test it on use, so an event that comes
    // after the widget is gone does nothing.
    engine::Ref<CleanSolarPanelTaskWidget> self(w);
    relay->onPress = [self] {
        if (auto* x = self.Get()) x->OnTriggerStartHold();
    };
    relay->onRelease = [self] {
        if (auto* x = self.Get()) x->OnTriggerStopHold();
    };
}

}  // namespace

void Register(engine::Engine& e) {
    if (!e.HasTemplate(kCleanSolarPanel)) e.RegisterTemplate(kCleanSolarPanel, Build);
}

}  // namespace CleanSolarPanelTemplates
