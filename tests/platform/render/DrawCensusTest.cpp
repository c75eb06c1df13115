// The census of what a screen draws finds each kind of picture that reaches no pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/Material.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/DrawCensus.h"
#include "tests/support/UiTestKit.h"

namespace {

// Makes a square texture of one opaque colour, so a sprite that uses it has no see-through parts.
std::shared_ptr<render::Texture> Solid(int side) {
    auto tex = std::make_shared<render::Texture>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) tex->Set(x, y, {200, 40, 40, 255});
    return tex;
}

// A top-down camera: 10 pixels per world unit on a 200x100 screen; a 2x2-unit sprite at x.
render::SpriteRenderer* Sprite(engine::Engine& e, const char* name, float x, float pitch) {
    auto* o = e.CreateObject(name);
    o->GetTransform().SetPosition({x, 0, 0});
    o->GetTransform().SetRotation(engine::Quaternion::Euler(pitch, 0, 0));
    auto* r = o->AddComponent<render::SpriteRenderer>();
    // 20 texels at 10 per unit make the 2 units, or 20 screen pixels. A pitch of 90 lays the
    // sprite flat, facing the camera; at 0 it stands upright and the camera sees its edge.
    r->sprite = render::Sprite::Create(Solid(20), {0, 0, 20, 20}, {0.5f, 0.5f}, 10);
    return r;
}

// An overlay that states no extent: it shades the view outside a circle round the origin.
class Shade : public render::Renderer {
public:
    float radius = 2;  // world units
    void DrawWorld(const render::RenderContext&, render::Painter& painter,
                   const render::CameraProjection& proj) override {
        const engine::Vector3 c = proj.WorldToScreenPoint({0, 0, 0});
        const engine::Vector3 edge = proj.WorldToScreenPoint({radius, 0, 0});
        // The radius in pixels is the projected distance between the centre and a point on the
        // rim: 2 units give 20 pixels. The view scales both axes alike, so one value serves for
        // both radii.
        const float r = std::abs(edge.x - c.x);
        painter.OverlayOutsideEllipse({c.x, c.y}, r, r, {0, 0, 0, 0.7f});
    }
};

// A screen on which the census should find no fault, with pointers to the parts that the tests
// break. The objects belong to the engine, so the pointers are good only while the scene lives and
// the object has not been destroyed.
struct Scene {
    engine::Engine e;
    ui::Image* outlined = nullptr;
    // Starts flat and visible; a test row turns it edge-on.
    render::SpriteRenderer* edgeOn = nullptr;
    ui::Image* icon = nullptr;
    ui::Image* untextured = nullptr;
    render::SpriteRenderer* avatar = nullptr;
    Shade* shade = nullptr;
    ui::Image* preview = nullptr;
    render::SpriteRenderer* console = nullptr;

    Scene() {
        testsupport::InstallUi(e, 200, 100);
        auto* camObj = e.CreateObject("Main Camera");
        camObj->GetTransform().SetPosition({0, 10, 0});
        camObj->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        auto* cam = camObj->AddComponent<render::Camera>();
        cam->orthographicSize = 5;
        cam->backgroundColor = engine::Color::Black();
        avatar = Sprite(e, "PlayerAvatar", -7, 90);
        edgeOn = Sprite(e, "EdgeOn", -3, 90);
        ui::Canvas* canvas = testsupport::MakeCanvas(e);
        testsupport::MakeImage(canvas->GetTransform(), "Panel", 100, 10, 30, 30, engine::Color::Blue());
        outlined = testsupport::MakeImage(canvas->GetTransform(), "Lever", 140, 10, 20, 20, engine::Color::Green());
        auto outline = std::make_shared<render::Material>("UI/Outline");
        // The keyword turns the outline on and the thickness gives it something to draw; the
        // keyword with a thickness of 0 is a fault.
        outline->EnableKeyword("_USEBREATHINGLIGHT_ON");
        outline->SetFloat("_BorderThickness", 3);
        outlined->SetMaterial(outline);
        icon = testsupport::MakeImage(canvas->GetTransform(), "ItemIcon", 170, 10, 20, 20, engine::Color::White());
        icon->sprite = render::Sprite::Create(Solid(8), {0, 0, 8, 8});
        untextured = testsupport::MakeImage(canvas->GetTransform(), "Badge", 100, 60, 20, 20, engine::Color::White());
        untextured->sprite = render::Sprite::Create(Solid(8), {0, 0, 8, 8});
        shade = e.CreateObject("VisionShade")->AddComponent<Shade>();
        // A card named as a picture that holds buttons of its own is a panel.
        preview = testsupport::MakeImage(canvas->GetTransform(), "ItemPreview", 130, 60, 60, 30, engine::Color::Blue());
        // This must stay the first child of the card, because a test row removes it through
        // GetChild(0). Even inactive, it marks the card as a panel that needs no picture.
        auto* equip =
            testsupport::MakeImage(preview->GetTransform(), "EquipButton", 5, 5, 20, 20, engine::Color::Green());
        equip->GetGameObject().AddComponent<ui::Button>();
        equip->GetGameObject().SetActive(false);  // shown once an item is chosen
        // A console's highlight at rest: its colour is set, its thickness and intensity are 0.
        console = Sprite(e, "ConsoleLook", 3, 90);
        // A colour alone is no fault while the intensity is 0; the census objects once the
        // intensity is raised and the thickness is still 0.
        render::MaterialPropertyBlock rest;
        rest.SetFloat("_BorderThickness", 0);
        rest.SetFloat("_BorderIntensity", 0);
        rest.SetColor("_BorderColor", engine::Color::White());
        console->SetPropertyBlock(rest);
        // A door's leaf slid open: out of sight by design.
        auto* leaf = Sprite(e, "DoorLeaf", 7, 90);
        render::MaterialPropertyBlock open;
        // A displacement of 1 moves the picture by its whole size, so nothing is left in its
        // place. The census must not report that as a sprite covering no pixels.
        open.SetFloat("_DisplacementX", 1);
        leaf->SetPropertyBlock(open);
        // Draws one frame, so a census can be taken as soon as the scene is built.
        e.Step(1.0f / 60);
    }
};

// Looks for the text anywhere inside a fault, so a row can give just the part that matters.
bool Names(const std::vector<std::string>& faults, const std::string& what) {
    return std::any_of(faults.begin(), faults.end(),
                       [&](const std::string& f) { return f.find(what) != std::string::npos; });
}

}  // namespace

TEST(DrawCensus, PassesAScreenWhoseEveryPictureIsDrawn) {
    Scene s;
    const auto census = testsupport::TakeDrawCensus(s.e);
    // The message is built only when the check fails, and then there is a first fault to print.
    EXPECT_TRUE(census.faults.empty()) << census.faults.front();
    // The lower bound keeps the test from passing when the census has looked at too little: an
    // empty fault list alone would not show that.
    EXPECT_GE(census.counted, 9);  // three sprites, the shade, five images (not the door slid open)
}

// Breaks one thing per row in a scene that is otherwise in order, and expects the census to name
// that thing and nothing else.
TEST(DrawCensus, FailsOnEachKindOfPictureThatShowsNothing) {
    struct Row {
        const char* broken;
        std::function<void(Scene&)> breakIt;
        const char* fault;
    } rows[] = {
        {"a sprite seen edge-on",
         [](Scene& s) { s.edgeOn->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 0)); },
         "EdgeOn covers no pixels"},
        {"an outline of zero thickness",
         [](Scene& s) { s.outlined->GetMaterialInstance().SetFloat("_BorderThickness", 0); },
         "Lever turns its outline on at zero thickness"},
        {"a sprite's outline lit at zero thickness",
         [](Scene& s) {
             render::MaterialPropertyBlock lit;
             // Reads the present block first, so the colour and the zero thickness stay and just
             // the intensity changes. A block made from nothing would lose the colour that the
             // fault is about.
             s.console->GetPropertyBlock(lit);
             lit.SetFloat("_BorderIntensity", 1);
             s.console->SetPropertyBlock(lit);
         },
         "ConsoleLook carries an outline colour at zero thickness"},
        {"a picture left empty", [](Scene& s) { s.icon->sprite = nullptr; },
         "ItemIcon is an empty box where a picture belongs"},
        {"a missing texture",
         [](Scene& s) {
             // The name has no picture behind it in the temporary directory, so the load has
             // nothing to show. The census reports this in the same words as a sprite that is
             // null.
             s.avatar->sprite =
                 render::Sprite::LoadResource(engine::Resources(testing::TempDir()), "Textures/NoSuchPicture");
         },
         "PlayerAvatar is an empty box where a picture belongs"},
        {"an overlay that shades nothing on screen", [](Scene& s) { s.shade->radius = 100; },
         "VisionShade covers no pixels"},
        {"a picture card without its controls",
         [](Scene& s) { engine::Destroy(&s.preview->GetTransform().GetChild(0)->GetGameObject()); },
         "ItemPreview is an empty box where a picture belongs"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.broken);
        // Each row gets its own scene, so an earlier break cannot add a fault to a later row.
        Scene s;
        row.breakIt(s);
        // The break has to go through a frame before the census: the picture is drawn again and a
        // destroyed child is gone by the end of it.
        s.e.Step(1.0f / 60);
        const auto census = testsupport::TakeDrawCensus(s.e);
        // Here a failed check can also mean that no fault was found, so the message must not read
        // the first one unasked.
        EXPECT_TRUE(Names(census.faults, row.fault)) << (census.faults.empty() ? "no fault" : census.faults.front());
        // Exactly one fault: breaking one picture must not make the census object to its
        // neighbours or report the same thing twice.
        EXPECT_EQ(census.faults.size(), 1u);
    }
}
