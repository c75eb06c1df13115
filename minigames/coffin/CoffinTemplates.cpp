/*
 * Builds the object trees for two tap repairs, a coffin and an angry pet, and registers their
 * builders with the engine under the template paths. Both builders go the same way: root and
 * title, a coloured body, a Clickables holder filled by AddElements, the status marks, and last
 * the widget with its two random ranges. The positions, sizes and colours are plain literals, so
 * the layout is changed here.
 */
#include "minigames/coffin/CoffinTemplates.h"

#include <string>

#include "minigames/coffin/AngryPetTaskWidget.h"
#include "minigames/coffin/NailTheCoffin.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace CoffinTemplates {

namespace {

using namespace layout;
using namespace taskpanel;

// Tappable elements below "Clickables", each needing its taps, turning `done` when finished.
void AddElements(ui::RectTransform& clickables, const char* name, const engine::Vector2* at, int n,
                 engine::Vector2 size, engine::Color idle, engine::Color done) {
    // The at array must hold at least n points, since its length is not checked. Names count from
    // 1, so four nails become Nail1 to Nail4.
    for (int i = 0; i < n; ++i) {
        ui::Image& image = FilledRect(clickables, name + std::to_string(i + 1), at[i], size, idle);
        auto* element = image.GetGameObject().AddComponent<HUDClickableElement>();
        element->imageRender = engine::Ref<ui::Image>(&image);
        element->useOutline = true;
        HUDClickableAnimation tap;
        tap.animationType = HUDClickableAnimationType::Haptic;
        element->animationsOnClick = {tap};
        HUDClickableAnimation finished;
        finished.animationType = HUDClickableAnimationType::ChangeColor;
        // Starts from the colour the image is drawn in, so the change to done begins without a
        // jump.
        finished.initialColor = idle;
        finished.colorOnAnimation = done;
        element->animationsOnComplete = {finished};
    }
}

void AddStatus(ui::RectTransform& panel) {
    FilledRect(panel, "StatusIncompleted", {-380, -320}, {40, 40}, {0.85f, 0.2f, 0.2f, 1});
    FilledRect(panel, "StatusCompleted", {-380, -320}, {40, 40}, {0.2f, 0.85f, 0.3f, 1});
    Label(panel, "StatusValue", {-240, -320}, {200, 50}, 36, engine::Color::White(), "");
}

void BuildCoffin(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_nail_coffin", 40);
    // NailTheCoffin::OnSetup finds this child by the name Coffin; under another name there would
    // be no jolt.
    auto& coffin = FilledRect(panel, "Coffin", {0, -10}, {760, 360}, {0.36f, 0.22f, 0.14f, 1});
    auto& lid = FilledRect(coffin.GetGameObject().GetTransform(), "Lid", {0, 0}, {700, 300}, {0.45f, 0.29f, 0.18f, 1});
    lid.raycastTarget = false;
    // Same size and centre as the lid, so nail positions are lid coordinates: a 70-wide nail at x
    // = 280 reaches 315, inside the lid's edge at 350.
    auto& clickables = Centred(coffin.GetGameObject().GetTransform(), "Clickables", {0, 0}, {700, 300});
    const engine::Vector2 nails[] = {{-280, 110}, {280, 110}, {-280, -110}, {280, -110}};
    AddElements(clickables, "Nail", nails, 4, {70, 70}, {0.75f, 0.75f, 0.78f, 1}, {0.35f, 0.35f, 0.38f, 1});
    AddStatus(panel);
    auto* w = root.AddComponent<NailTheCoffin>();
    w->numberOfClickableRandomBounds = {4, 5};
    w->requiredClicksRandomBounds = {2, 4};
}

void BuildAngryPet(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_calm_pet", 40);
    auto& pet = FilledRect(panel, "Pet", {0, -10}, {420, 380}, {0.55f, 0.4f, 0.6f, 1});
    auto& petT = pet.GetGameObject().GetTransform();
    FilledRect(petT, "Eyes", {0, 130}, {220, 40}, {0.95f, 0.2f, 0.15f, 1}).raycastTarget = false;
    auto& clickables = Centred(petT, "Clickables", {0, 0}, {420, 380});
    // The outermost spots reach 140 + 45 = 185 sideways and 130 + 45 = 175 down, inside the pet's
    // half size of 210 by 190.
    const engine::Vector2 spots[] = {{-140, 40}, {140, 40}, {0, -30}, {-110, -130}, {110, -130}};
    AddElements(clickables, "Spot", spots, 5, {90, 90}, {0.95f, 0.45f, 0.2f, 1}, {0.5f, 0.8f, 0.95f, 1});
    AddStatus(panel);
    auto* w = root.AddComponent<AngryPetTaskWidget>();
    w->numberOfClickableRandomBounds = {3, 6};
    w->requiredClicksRandomBounds = {1, 3};
}

}  // namespace

// A path that already has a template keeps it, so a second call registers nothing new.
void Register(engine::Engine& e) {
    if (!e.HasTemplate(kNailTheCoffin)) e.RegisterTemplate(kNailTheCoffin, BuildCoffin);
    if (!e.HasTemplate(kAngryPet)) e.RegisterTemplate(kAngryPet, BuildAngryPet);
}

}  // namespace CoffinTemplates
