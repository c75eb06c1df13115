#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "characters/CharacterBody.h"
#include "characters/CharacterShading.h"
#include "characters/CharacterTemplates.h"
#include "characters/HumanoidCharacterEquipment.h"
#include "core/data/DataService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/TemplateBody.h"
#include "tests/support/UiTestKit.h"

namespace {

render::RenderSystem& Install(engine::Engine& e) {
    render::RenderSettings s;
    s.width = 200;
    s.height = 100;
    s.windowIfAvailable = false;
    return render::RenderSystem::Install(e, s);
}

// Looks along +Z from z = -10: 10 pixels per unit, world (0, 0) at screen (100, 50).
void FrontCamera(engine::Engine& e) {
    auto* g = e.CreateObject("Camera");
    g->GetTransform().SetPosition({0, 0, -10});
    auto* cam = g->AddComponent<render::Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = engine::Color::Black();
}

// A 2x2x2 red box at the origin, drawn as a stand-in (no bones): screen 90..110 by 40..60.
render::SkinnedMeshRenderer* BoxTorso(engine::Engine& e) {
    auto* r = e.CreateObject("Torso")->AddComponent<render::SkinnedMeshRenderer>();
    r->shape = render::SkinnedMeshRenderer::Shape::Box;
    r->color = engine::Color::Red();
    r->sharedMesh = std::make_shared<render::Mesh>();
    r->sharedMesh->bounds = {{}, {2, 2, 2}};
    return r;
}

}  // namespace

// The character values on a plain renderer change nothing until the character shading is installed; with it,
// colour layer 1, the ghost look and the outline ring show.
TEST(CharacterShading, LayerOneGhostAndOutlineShowOnlyWithTheCharacterShading) {
    struct Case {
        const char* name;
        const char* property;
        float value;
        render::Pixel centre;
        render::Pixel ring;  // 2 pixels outside the shape
    };
    const render::Pixel black{0, 0, 0, 255};
    const render::Pixel red{255, 0, 0, 255};
    const Case cases[] = {
        {"plain", "_Unused", 0, red, black},
        {"hue turned by a third", "_Layer1Hue", 10.0f / 3, {0, 255, 0, 255}, black},
        {"saturation taken away", "_Layer1Saturation", -1, {255, 255, 255, 255}, black},
        {"value lowered", "_Layer1Value", -0.5f, {128, 0, 0, 255}, black},
        {"brightness lowered", "_Layer1Brightness", -0.5f, {128, 0, 0, 255}, black},
        {"no contrast", "_Layer1Contrast", -1, {128, 128, 128, 255}, black},
        {"ghost", "_IsGhost", 1, {115, 0, 0, 255}, black},
        {"ghost halfway up", "_IsGhost", 0.5f, {185, 0, 0, 255}, black},
        {"ghost rise's top", "_IsGhost", 1.3f, {115, 0, 0, 255}, black},
        {"outline", "_Extrusion", 0.1f, red, {13, 13, 20, 255}},
    };
    for (const Case& c : cases) {
        for (const bool installed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (installed ? ", character shading" : ", no shading model"));
            engine::Engine e;
            auto& rs = Install(e);
            if (installed) CharacterShading::Install(e);
            FrontCamera(e);
            auto* r = BoxTorso(e);
            r->PropertyBlock().SetFloat(c.property, c.value);
            e.Step(0.02f);
            rs.RenderFrame(e);
            EXPECT_EQ(rs.Screen().AtScreen(100, 50), installed ? c.centre : red);
            EXPECT_EQ(rs.Screen().AtScreen(112, 50), installed ? c.ring : black);
        }
    }
}

TEST(CharacterShading, LayerOneDeviationMultipliesTheChannels) {
    engine::Engine e;
    auto& rs = Install(e);
    CharacterShading::Install(e);
    FrontCamera(e);
    auto* r = BoxTorso(e);
    r->color = engine::Color::White();
    r->PropertyBlock().SetVector("_Layer1RGBDeviation", {0.5f, 1, 0, 0});
    e.Step(0.02f);
    rs.RenderFrame(e);
    EXPECT_EQ(rs.Screen().AtScreen(100, 50), (render::Pixel{128, 255, 0, 255}));
}

// The world's shadow values shade the stand-in bodies: the cel shadow is a hard band over the lower third, the
// diffuse shadow darkens more toward the bottom; both toward "_ShadowColor0". Without the character shading they
// shade nothing.
TEST(CharacterShading, WorldShadowValuesShadeStandInBodies) {
    using Pixel = render::Pixel;
    struct Case {
        const char* what;
        bool installed;
        engine::Color shadow;
        float cel, diffuse;
        Pixel top, middle, bottom;  // rows 58, 50 and 42 of a box over rows 40..59
    };
    const Pixel red{255, 0, 0, 255};
    const Case cases[] = {
        {"unset", true, engine::Color::Black(), 0, 0, red, red, red},
        {"cel half toward black", true, engine::Color::Black(), 0.5f, 0, red, red, {128, 0, 0, 255}},
        {"cel full toward blue", true, engine::Color::Blue(), 1, 0, red, red, {0, 0, 255, 255}},
        {"diffuse half toward black",
         true,
         engine::Color::Black(),
         0,
         0.5f,
         {245, 0, 0, 255},
         {194, 0, 0, 255},
         {143, 0, 0, 255}},
        {"cel full toward blue, no shading model", false, engine::Color::Blue(), 1, 0, red, red, red},
        {"diffuse half, no shading model", false, engine::Color::Black(), 0, 0.5f, red, red, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine e;
        render::RenderSystem& rs = Install(e);
        if (c.installed) CharacterShading::Install(e);
        // Top down: 10 pixels per unit.
        auto* g = e.CreateObject("Camera");
        g->GetTransform().SetPosition({0, 10, 0});
        g->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        auto* cam = g->AddComponent<render::Camera>();
        cam->orthographicSize = 5;
        cam->backgroundColor = engine::Color::Black();
        rs.ShaderGlobals().SetColor("_ShadowColor0", c.shadow);
        if (c.cel > 0) rs.ShaderGlobals().SetFloat("_CelShadow", c.cel);
        if (c.diffuse > 0) rs.ShaderGlobals().SetFloat("_DiffuseShadow", c.diffuse);
        auto* mesh = e.CreateObject("Body")->AddComponent<render::MeshRenderer>();
        mesh->size = {2, 2, 2};  // screen x 90..110, y 40..60
        mesh->color = engine::Color::Red();
        e.Step(1.0f / 60);
        EXPECT_TRUE(testsupport::Near(rs.Screen().AtScreen(100, 58), c.top, 3)) << "top";
        EXPECT_TRUE(testsupport::Near(rs.Screen().AtScreen(100, 50), c.middle, 3)) << "middle";
        EXPECT_TRUE(testsupport::Near(rs.Screen().AtScreen(100, 42), c.bottom, 3)) << "bottom";
    }
}

// A body built from the character templates gets the character shading: its ghost state lets the background
// through to 55%, and a layer 1 hue of 10/3 turns its colour by a third of a turn (red to green, green to blue).
TEST(CharacterShading, ABodyFromTheTemplatesShowsItsGhostAndHueInPixels) {
    engine::Engine e;
    testsupport::InstallUi(e, 100, 100);
    const auto [body, humanoid] = testsupport::TemplateMaleBody(e);
    ASSERT_NE(humanoid, nullptr);
    // The body's largest renderer alone, filling the middle of the screen.
    render::Renderer* largest = nullptr;
    float area = 0;
    for (auto* r : humanoid->GetRenderers()) {
        const render::Bounds b = r->WorldBounds();
        if (b.size.x * b.size.y > area) {
            area = b.size.x * b.size.y;
            largest = r;
        }
    }
    ASSERT_NE(largest, nullptr);
    for (auto* r : humanoid->GetGameObject().GetComponentsInChildren<render::Renderer>(true))
        if (r != largest) r->SetEnabled(false);
    const render::Bounds b = largest->WorldBounds();
    auto* camObj = e.CreateObject("Main Camera");
    camObj->GetTransform().SetPosition({b.center.x, b.center.y, b.center.z + 5});
    camObj->GetTransform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    auto* cam = camObj->AddComponent<render::Camera>();
    cam->orthographicSize = std::max(b.size.x, b.size.y);
    const render::Pixel background{0, 0, 255, 255};
    cam->backgroundColor = engine::Color::Blue();
    e.Step(1.0f / 60);
    const render::Pixel plain = testsupport::Frame(e).AtScreen(50, 50);
    ASSERT_FALSE(testsupport::Near(plain, background, 8)) << "the body covers the middle";
    ASSERT_FALSE(plain.r == plain.g && plain.g == plain.b) << "a colour whose hue can turn";

    body->SetGhostState(true);
    e.Step(1.0f / 60);
    auto over = [](int body, int back) { return static_cast<uint8_t>(std::lround(0.45f * body + 0.55f * back)); };
    const render::Pixel ghost{over(plain.r, background.r), over(plain.g, background.g), over(plain.b, background.b),
                              255};
    EXPECT_TRUE(testsupport::Near(testsupport::Frame(e).AtScreen(50, 50), ghost, 3));

    body->SetGhostState(false);
    largest->PropertyBlock().SetFloat("_Layer1Hue", 10.0f / 3);
    e.Step(1.0f / 60);
    EXPECT_TRUE(
        testsupport::Near(testsupport::Frame(e).AtScreen(50, 50), (render::Pixel{plain.b, plain.r, plain.g, 255}), 3));
}
