/*
 * Registers a builder that assembles the mineral game from plain rectangles: a rail with its head,
 * the lower machine holding the rock, and a fill bar. The parts come first, then the head
 * component and the task widget are added and pointed at them. Some links are made by name
 * instead: the widget looks up BottomMachine, Rock and darkFX in its setup, so those names must
 * match on both sides.
 */
#include "minigames/mineralsynth/MineralSynthTemplates.h"

#include <memory>

#include "minigames/mineralsynth/MineralSynthTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace MineralSynthTemplates {

namespace {
// A plain machine plate with a lighter band; recoloured it glows.
std::shared_ptr<render::Sprite> PlateSprite(render::Pixel body, render::Pixel band, const char* name) {
    // The band covers rows 3 and 4 from x 1 to 14, which leaves a one-pixel border of body colour
    // at either end.
    constexpr int kW = 16, kH = 8;
    auto tex = std::make_shared<render::Texture>(kW, kH, body);
    for (int x = 1; x < kW - 1; ++x) tex->Set(x, 3, band), tex->Set(x, 4, band);
    return render::Sprite::FromTexture(tex, name);
}
}  // namespace

void Register(engine::Engine& e) {
    // A second call returns here and leaves the first registration in place.
    if (e.HasTemplate(kMineralSynth)) return;
    e.RegisterTemplate(kMineralSynth, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root, kPanelSize, {0.13f, 0.15f, 0.22f, 1});
        PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_synthesize_mineral", 36);
        auto& field = Centred(panel, "Field", {0, -10}, {1000, 560});
        FilledRect(field, "RailBar", {0, 245}, {960, 14}, {0.35f, 0.38f, 0.45f, 1});
        // These two markers limit the head's travel. They sit at the same height as the head,
        // which starts at -410, 40 units in from the left marker.
        auto& lo = Centred(field, "MinPosition", {-450, 170}, {10, 10});
        auto& hi = Centred(field, "MaxPosition", {450, 170}, {10, 10});

        // The base and the head share these two sprites, so both switch between the same plain and
        // glowing looks.
        const auto plate = PlateSprite({95, 105, 125, 255}, {140, 150, 170, 255}, "MachinePlate");
        const auto glowing = PlateSprite({70, 150, 170, 255}, {150, 255, 240, 255}, "MachinePlateGlow");

        // The lower machine: its centre is where the rock floats.
        auto& bottom = Centred(field, "BottomMachine", {0, 0}, {200, 200});
        // The widget takes the group from this very object, and fading it also fades the base,
        // shine and rock, which are its descendants.
        bottom.GetGameObject().AddComponent<ui::CanvasGroup>();
        auto& base = FilledRect(bottom, "BottomBase", {0, -150}, {220, 90}, engine::Color::White());
        base.sprite = plate;
        auto& shine = FilledRect(bottom, "Shine", {0, 0}, {200, 200}, {1, 0.95f, 0.5f, 0.35f});
        shine.raycastTarget = false;
        shine.GetGameObject().SetActive(false);
        // The rock's own image is fully transparent: it only carries position and animation, while
        // its children show the pictures. RawRock must stay the first child and Mineral the
        // second, since ShowMineral toggles them by index.
        auto& rock = FilledRect(bottom, "Rock", {0, 0}, {110, 90}, {1, 1, 1, 0});
        rock.raycastTarget = false;
        FilledRect(rock.GetGameObject().GetTransform(), "RawRock", {0, 0}, {110, 90}, {0.45f, 0.38f, 0.32f, 1})
            .raycastTarget = false;
        auto& mineral =
            FilledRect(rock.GetGameObject().GetTransform(), "Mineral", {0, 0}, {90, 100}, {0.4f, 0.95f, 0.9f, 1});
        mineral.raycastTarget = false;
        mineral.GetGameObject().SetActive(false);
        // It starts with zero alpha; the fill animation flickers it up to 0.33 and the widget sets
        // it back to 0 when alignment is lost.
        auto& dark = FilledRect(rock.GetGameObject().GetTransform(), "darkFX", {0, 0}, {110, 90}, {0.05f, 0, 0.1f, 0});
        dark.raycastTarget = false;

        // The head on its rail, starting near the left end.
        auto& head = FilledRect(field, "TopMachine", {-410, 170}, {170, 110}, engine::Color::White());
        head.sprite = plate;
        auto& mid =
            FilledRect(head.GetGameObject().GetTransform(), "MidPart", {0, 35}, {90, 60}, {0.6f, 0.65f, 0.75f, 1});
        mid.raycastTarget = false;
        // Both anchors move to the middle of the head's bottom edge, which changes what the
        // anchored position is measured from, so the position is set again afterwards. With a head
        // 110 high, 35 above that edge is 20 below the centre.
        mid.GetRectTransform()->SetAnchorMin({0.5f, 0});
        mid.GetRectTransform()->SetAnchorMax({0.5f, 0});
        mid.GetRectTransform()->SetAnchoredPosition({0, 35});
        auto& sparks = FilledRect(head.GetGameObject().GetTransform(), "SunParticles", {0, -90}, {120, 30},
                                  {0.5f, 1, 0.95f, 0.8f});
        sparks.raycastTarget = false;
        sparks.GetGameObject().SetActive(false);

        FilledRect(panel, "FillBack", {0, -320}, {700, 36}, {0.08f, 0.09f, 0.12f, 1});
        auto& fill = FilledRect(panel, "Fill", {0, -320}, {700, 36}, {0.35f, 0.9f, 0.85f, 1});
        // Filled mode lets the fill amount decide how much of the bar shows, growing from the
        // left; it starts empty.
        fill.type = ui::Image::Type::Filled;
        fill.fillMethod = ui::Image::FillMethod::Horizontal;
        fill.fillOrigin = ui::Image::OriginLeft;
        fill.SetFillAmount(0);

        auto* machine = head.GetGameObject().AddComponent<HUDMineralSynthMachine>();
        machine->minPosition = engine::Ref<engine::Transform>(&lo.GetGameObject().GetTransform());
        machine->maxPosition = engine::Ref<engine::Transform>(&hi.GetGameObject().GetTransform());
        machine->midPartRectTransform = engine::Ref<ui::RectTransform>(mid.GetRectTransform());
        machine->images = {engine::Ref<ui::Image>(&head)};
        machine->notfillingColor = {0.5f, 1, 0.9f, 1};
        machine->fillingColor = engine::Color::White();
        machine->returnSpeed = 40;  // screen pixels per second

        auto* w = root.AddComponent<MineralSynthTaskWidget>();
        // The base class refers to the head by its general type; the widget's OnSetup casts this
        // same reference back to HUDMineralSynthMachine.
        w->solarPanel = engine::Ref<HUDSolarPanel>(machine);
        w->fill = engine::Ref<ui::Image>(&fill);
        w->shine = engine::Ref<engine::GameObject>(&shine.GetGameObject());
        // Whatever is listed in imagesRecolor switches together in Recolor, so another plate that
        // should glow needs the component and an entry here.
        for (ui::Image* img : {&base, &head}) {
            auto* r = img->GetGameObject().AddComponent<HUDMineralSynthRecolor>();
            r->defaultImage = plate;
            r->recolorImage = glowing;
            w->imagesRecolor.emplace_back(r);
        }
    });
}

}  // namespace MineralSynthTemplates
