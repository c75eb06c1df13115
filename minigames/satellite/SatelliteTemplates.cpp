/*
 * Builds the crashed satellite mini-game in code and hands the builder to the engine as a
 * template. Small helpers make the repeated pieces, screws and draggable parts, each with a fader
 * that stays idle until game code starts it. The builder stacks the data card, then Component_B
 * with four screws, then Component_A with one, and puts the two goal slots and a shared progress
 * bar beside them. The task widget goes on the root last, when all the children exist.
 */
#include "minigames/satellite/SatelliteTemplates.h"

#include <memory>
#include <string>

#include "minigames/satellite/CrashedSateliteTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace SatelliteTemplates {

namespace {
using engine::Vector2;
using namespace layout;
using namespace taskpanel;
constexpr Vector2 kBody{-120, -20};

// A single fade out, started by the game only.
GraphicFader& Fader(engine::GameObject& object) {
    // The fader is set up before the graphic is made opaque, and any running fade is stopped first
    // so that it cannot overwrite the alpha of 1.
    auto* fader = object.AddComponent<GraphicFader>();
    fader->playOnEnable = false;
    fader->loop = false;
    fader->duration = 0.4f;
    fader->TryKillImageFade();
    if (auto* g = fader->graficReference.Get()) g->SetAlpha(1);
    return *fader;
}

// A screw head with a cross slot, so its turning shows.
std::shared_ptr<render::Sprite> ScrewHead() {
    // On a 24 pixel grid the centre lies at 11.5, between pixels 11 and 12. The disc has radius 11
    // and the slot stops at radius 8, which leaves a light rim. At x 11, row 5 the offsets are
    // -0.5 and -6.5, a squared distance of 42.5, so the pixel is slot; at row 2 it is 90.5, so it
    // is rim.
    constexpr int kN = 24;
    auto tex = std::make_shared<render::Texture>(kN, kN, render::Pixel{0, 0, 0, 0});
    for (int row = 0; row < kN; ++row)
        for (int x = 0; x < kN; ++x) {
            const float dx = static_cast<float>(x) - 11.5f, dy = static_cast<float>(row) - 11.5f;
            if (dx * dx + dy * dy > 121) continue;
            const bool slot = (std::abs(dx) < 1.5f || std::abs(dy) < 1.5f) && dx * dx + dy * dy < 64;
            tex->Set(x, row, slot ? render::Pixel{50, 52, 58, 255} : render::Pixel{190, 195, 205, 255});
        }
    return render::Sprite::FromTexture(tex, "SatelliteScrew");
}

void Screw(ui::RectTransform& parent, const std::string& name, Vector2 at,
           const std::shared_ptr<render::Sprite>& head) {
    // The nearly transparent 64 unit button takes the press, while the visible 46 unit head is its
    // child and ignores raycasts. The fader and highlighter sit on the head, the hold and screw
    // logic on the button.
    ui::Button& button = PanelButton(parent, name, at, {64, 64}, {1, 1, 1, 0.05f});
    auto& object = button.GetGameObject();
    auto& sprite = FilledRect(object.GetTransform(), "ScrewSprite", {0, 0}, {46, 46}, engine::Color::White());
    sprite.sprite = head;
    sprite.raycastTarget = false;
    Fader(sprite.GetGameObject());
    sprite.GetGameObject().AddComponent<ImageHighligter>();
    object.AddComponent<ButtonHoldHelper>();
    object.AddComponent<CrashedSateliteScrew>();
}

CrashedSateliteDraggablePart& Part(ui::RectTransform& parent, ui::RectTransform& bounds, const std::string& name,
                                   Vector2 at, Vector2 size, engine::Color color) {
    auto& image = FilledRect(parent, name, at, size, color);
    Fader(image.GetGameObject());
    auto* part = image.GetGameObject().AddComponent<CrashedSateliteDraggablePart>();
    // The part refers to the bounds rectangle but does not own it; both live in the same panel.
    part->boundsRect = engine::Ref<ui::RectTransform>(&bounds);
    part->snapToPosition = true;
    part->animateGrab = true;
    return *part;
}
}  // namespace

void Register(engine::Engine& e) {
    const std::string path = std::string("Prefabs/Tasks/") + kName;
    // A repeated call leaves the first registration in place.
    if (e.HasTemplate(path)) return;
    e.RegisterTemplate(path, [](engine::GameObject& root) {
        auto& panel = MakeRoot(root);
        PanelText(panel, "Title", {0, 330}, {1000, 60}, "minigame_title_fix_satellite", 34);
        auto& area = Centred(panel, "DragArea", {0, -20}, {1040, 600});
        const auto head = ScrewHead();
        FilledRect(panel, "ExtractDataSlot", {380, -180}, {170, 120}, {0.1f, 0.3f, 0.2f, 1}).raycastTarget = false;
        // An empty rectangle with the same centre as the visible slot; the two must be moved
        // together.
        Centred(panel, "ExtractDataPosition", {380, -180}, {20, 20});
        FilledRect(panel, "UnplugSlot", {260, 150}, {120, 70}, {0.3f, 0.2f, 0.1f, 1}).raycastTarget = false;
        Centred(panel, "UnplugPosition", {260, 150}, {20, 20});
        Part(panel, area, "DataCard", kBody, {150, 100}, {0.2f, 0.75f, 0.45f, 1});
        auto& b = FilledRect(panel, "Component_B", kBody, {380, 280}, {0.45f, 0.47f, 0.52f, 1});
        Fader(b.GetGameObject());
        auto& bRect = *b.GetGameObject().GetComponent<ui::RectTransform>();
        // The signs of i give the corners: 0 is (-150, 100), 1 is (150, 100), 2 is (-150, -100)
        // and 3 is (150, -100), each 40 units inside the edges of the 380 by 280 body.
        for (int i = 0; i < 4; ++i)
            Screw(bRect, "ScrewB" + std::to_string(i + 1),
                  {(i % 2 == 0 ? -1.0f : 1.0f) * 150, (i < 2 ? 1.0f : -1.0f) * 100}, head);
        auto& a = FilledRect(panel, "Component_A", kBody + Vector2{0, 30}, {420, 330}, {0.7f, 0.6f, 0.3f, 1});
        Fader(a.GetGameObject());
        Screw(*a.GetGameObject().GetComponent<ui::RectTransform>(), "ScrewA", {0, 0}, head);
        auto& plug = Part(panel, area, "Connection_Component_A", {70, 150}, {100, 50}, {0.85f, 0.3f, 0.25f, 1});
        plug.dragStartSFX = "SFX_LavaJarSuction";
        auto& bar = Centred(panel, "ScrewProgressBar", {0, 0}, {90, 14});
        // Drawn just below the screw it is placed on.
        FilledRect(bar, "ProgressBarBackground", {0, -48}, {90, 14}, {0.1f, 0.1f, 0.1f, 0.8f}).raycastTarget = false;
        // The fill covers the same rectangle as the background, so the background shows wherever
        // the fill amount falls short.
        auto& fill = FilledRect(bar, "ProgressBarFill", {0, -48}, {90, 14}, {0.3f, 0.9f, 0.4f, 1});
        fill.raycastTarget = false;
        fill.type = ui::Image::Type::Filled;
        fill.fillMethod = ui::Image::FillMethod::Horizontal;
        auto* w = root.AddComponent<CrashedSateliteTaskWidget>();
        w->screwProgressBarMobileSize = {90, 14};
    });
}

}  // namespace SatelliteTemplates
