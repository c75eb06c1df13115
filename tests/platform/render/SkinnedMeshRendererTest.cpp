/*
 * Checks a skinned mesh renderer through the pixels it leaves on a 200x100 screen, apart from one
 * test of its bounds and blend shape weights. The pixel tests share a setup: an engine with the
 * render system installed, a camera facing the scene, a box shape and, where the values matter, a
 * shading model put in the engine's slot. A step of the engine and a rendered frame come before
 * the screen is read. The last test draws twice, to show that values kept from the first frame are
 * refreshed after a change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShadingModel.h"
#include "platform/render/SkinnedMeshRenderer.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

render::RenderSystem& Install(engine::Engine& e) {
    render::RenderSettings s;
    s.width = 200;
    s.height = 100;
    s.windowIfAvailable = false;
    return render::RenderSystem::Install(e, s);
}

// Looks along +Z from z = -10: 10 pixels per unit, world (0, 0) at screen (100, 50).
render::Camera* FrontCamera(engine::Engine& e) {
    auto* g = e.CreateObject("Camera");
    g->GetTransform().SetPosition({0, 0, -10});
    auto* cam = g->AddComponent<render::Camera>();
    // Half the height of the view in world units: 10 units over 100 pixels give the 10 pixels per
    // unit, so the 2x2x2 box at the origin covers 90 to 110 across and 40 to 60 in height.
    cam->orthographicSize = 5;
    cam->backgroundColor = engine::Color::Black();
    return cam;
}

// A 2x2x2 box of the colour at x, drawn as a stand-in (no bones).
render::SkinnedMeshRenderer* BoxTorso(engine::Engine& e, engine::Color color, float x = 0) {
    auto* go = e.CreateObject("Torso");
    go->GetTransform().SetPosition({x, 0, 0});
    auto* r = go->AddComponent<render::SkinnedMeshRenderer>();
    r->shape = render::SkinnedMeshRenderer::Shape::Box;
    r->color = color;
    r->sharedMesh = std::make_shared<render::Mesh>();
    r->sharedMesh->bounds = {{}, {2, 2, 2}};
    return r;
}

// A shading model giving every renderer the same shading and every stand-in the same light.
struct FixedShading : render::ShadingModel {
    render::Shading shading;
    render::PaintEffect light;
    render::Shading Shade(const render::LayeredProperties&) const override { return shading; }
    render::PaintEffect Light(const render::PropertyBag&) const override { return light; }
};

// A shading model of a few values: "_Lift" adds to the value, "_Keep" scales the alpha; the global "_Shade"
// colour and "_Band" give a stand-in's fill a cel shadow.
struct ValueShading : render::ShadingModel {
    render::Shading Shade(const render::LayeredProperties& p) const override {
        render::Shading s;
        s.value = p.GetFloat("_Lift");
        // With neither value set the shading must be neutral: _Keep falls back to 1, as a scale of
        // 0 would hide the box.
        s.alphaScale = p.GetFloat("_Keep", 1);
        return s;
    }
    render::PaintEffect Light(const render::PropertyBag& globals) const override {
        render::PaintEffect e;
        const engine::Color c = globals.GetColor("_Shade", engine::Color::Black());
        e.shadowColor = {c.r, c.g, c.b, c.a};
        e.celShadow = globals.GetFloat("_Band");
        return e;
    }
};

}  // namespace

TEST(SkinnedMeshRenderer, FollowsItsFirstBoneAndKeepsBlendShapesInRange) {
    engine::Engine e;
    auto* bone = e.CreateObject("Head");
    bone->GetTransform().SetPosition({3, 2, 0});
    auto* go = e.CreateObject("Hat");
    auto* r = go->AddComponent<render::SkinnedMeshRenderer>();
    r->sharedMesh = std::make_shared<render::Mesh>();
    r->sharedMesh->bounds = {{0, 1, 0}, {2, 1, 2}};
    r->sharedMesh->blendShapeCount = 1;

    EXPECT_EQ(r->WorldBounds(), (render::Bounds{{0, 1, 0}, {2, 1, 2}})) << "no bones: its own object";
    // The first reference is empty and is passed over. The bone at (3, 2, 0) then moves the mesh
    // centre (0, 1, 0) to (3, 3, 0); the size stays, as the bone was given no rotation or scale.
    r->bones = {engine::Ref<engine::Transform>(), engine::Ref<engine::Transform>(&bone->GetTransform())};
    EXPECT_EQ(r->WorldBounds(), (render::Bounds{{3, 3, 0}, {2, 1, 2}})) << "the first live bone carries it";

    r->SetBlendShapeWeight(0, 100);
    // Indices 1 and -1 lie outside the single blend shape and must be dropped without touching
    // weight 0, which is read back as 100.
    r->SetBlendShapeWeight(1, 50);
    r->SetBlendShapeWeight(-1, 50);
    EXPECT_EQ(r->GetBlendShapeWeight(0), 100);
    EXPECT_EQ(r->GetBlendShapeWeight(1), 0) << "the mesh has one blend shape";
}

// Each part of what the engine's shading model makes of a renderer's values shows in its pixels, after the tint.
TEST(SkinnedMeshRenderer, DrawsWhatItsShadingModelMakesOfItsValues) {
    struct Case {
        const char* name;
        render::Shading shading;
        render::Pixel centre;
        render::Pixel ring;  // 2 pixels outside the shape
    };
    const render::Pixel black{0, 0, 0, 255};
    const render::Pixel red{255, 0, 0, 255};
    auto with = [](auto set) {
        render::Shading s;
        set(s);
        return s;
    };
    // Red at (1, 0, 0) is the starting colour. Lowering the value by 0.5 gives 0.5 * 255 = 127.5,
    // shown as 128, and no contrast draws each channel to that same middle; taking saturation away
    // keeps the full value, hence white.
    const Case cases[] = {
        {"unchanged", {}, red, black},
        {"hue turned by a third", with([](render::Shading& s) { s.hueTurns = 1.0f / 3; }), {0, 255, 0, 255}, black},
        {"saturation taken away", with([](render::Shading& s) { s.saturation = -1; }), {255, 255, 255, 255}, black},
        {"value lowered", with([](render::Shading& s) { s.value = -0.5f; }), {128, 0, 0, 255}, black},
        {"no contrast", with([](render::Shading& s) { s.contrast = 0; }), {128, 128, 128, 255}, black},
        {"channels, after the contrast",
         with([](render::Shading& s) {
             s.contrast = 0;
             // Applied to the middle grey: 0.5 * 1 gives 128, 0.5 * 0.5 * 255 = 63.75 gives 64,
             // and 0 gives 0. In the opposite order the contrast of 0 would level the three
             // channels again.
             s.channels = {1, 0.5f, 0, 0};
         }),
         {128, 64, 0, 255},
         black},
        {"alpha scaled", with([](render::Shading& s) { s.alphaScale = 0.45f; }), {115, 0, 0, 255}, black},
        {"ring",
         with([](render::Shading& s) {
             s.ringPixels = 4;
             s.ringColor = engine::Color::Green();
         }),
         red,
         {0, 255, 0, 255}},
        {"ring under a scaled alpha (the ring fills the box grown by its width, under the fill)",
         with([](render::Shading& s) {
             s.ringPixels = 4;
             s.ringColor = engine::Color::Green();
             // The green ring goes over black first, 0.45 * 255 = 115 when rounded. The red fill
             // then covers 45 percent of it: red 115, and green 0.45 * 0.55 * 255 = 63.
             s.alphaScale = 0.45f;
         }),
         {115, 63, 0, 255},
         {0, 115, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        auto& rs = Install(e);
        FrontCamera(e);
        auto model = std::make_shared<FixedShading>();
        model->shading = c.shading;
        e.Slot<render::InstalledShading>().Install(model);
        BoxTorso(e, {1, 0, 0, 1});
        e.Step(0.02f);
        rs.RenderFrame(e);
        EXPECT_EQ(rs.Screen().AtScreen(100, 50), c.centre);
        EXPECT_EQ(rs.Screen().AtScreen(112, 50), c.ring);
    }
}

// A shape whose box lies off the screen still shows the part of its outline that reaches in; a
// fully transparent one draws neither fill nor outline.
TEST(SkinnedMeshRenderer, AnOutlineReachingIntoViewIsDrawnAndATransparentShapeIsNot) {
    struct Case {
        const char* name;
        float x;  // world centre (the screen's right edge is at x = 10)
        float alpha;
        bool outlineShown;  // at the screen's right column
    };
    // Screen x is 100 + 10 * x. At 11.2 the box starts at 202 and its 20 pixel outline at 182, so
    // column 199 shows the outline; at 14 they start at 230 and 210, both off the screen. At 9.5
    // the box starts at 185, so only its alpha hides it.
    const Case cases[] = {
        {"box just off the right edge, outline reaching in", 11.2f, 1, true},
        {"box and outline off the right edge", 14, 1, false},
        {"transparent, in view", 9.5f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        auto& rs = Install(e);
        FrontCamera(e);
        auto* r = BoxTorso(e, {1, 0, 0, c.alpha}, c.x);
        render::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        block.SetFloat("_OutlineWidth", 0.01f);  // 20 pixels
        block.SetColor("_OutlineColor", engine::Color::Green());
        r->SetPropertyBlock(block);
        e.Step(0.02f);
        rs.RenderFrame(e);
        const render::Pixel edge = rs.Screen().AtScreen(199, 50);
        EXPECT_EQ(edge, c.outlineShown ? (render::Pixel{0, 255, 0, 255}) : (render::Pixel{0, 0, 0, 255}));
        // Left of the first case's outline at 182, but within the 165 to 185 where the transparent
        // case's outline would show if it were drawn.
        EXPECT_EQ(rs.Screen().AtScreen(175, 50), (render::Pixel{0, 0, 0, 255})) << "nothing else on screen";
    }
}

// What a renderer draws with is looked up once and kept: every way its values can change after
// a frame shows on the next one, and a change it does not see is not there.
TEST(SkinnedMeshRenderer, EachChangeOfItsValuesShowsOnTheNextFrame) {
    using Change = void (*)(render::SkinnedMeshRenderer&, render::PropertyBag & globals);
    struct Case {
        const char* name;
        Change change;
        render::Pixel shown;  // at (100, 42), in the box's lower third
    };
    // The tint multiplies the red box, so blue or cyan leaves black. A _Lift of -0.5 gives 128,
    // and a _Keep of 0.45 gives 0.45 * 255 = 115 over the black background.
    const Case cases[] = {
        {"nothing", [](render::SkinnedMeshRenderer&, render::PropertyBag&) {}, {255, 0, 0, 255}},
        {"the shared material's tint, changed in place",
         [](render::SkinnedMeshRenderer& r, render::PropertyBag&) {
             r.SharedMaterial()->SetColor("_Color", {0, 0, 1, 1});
         },
         {0, 0, 0, 255}},
        {"a value set in the block in place",
         [](render::SkinnedMeshRenderer& r, render::PropertyBag&) { r.PropertyBlock().SetFloat("_Lift", -0.5f); },
         {128, 0, 0, 255}},
        {"a block set whole",
         [](render::SkinnedMeshRenderer& r, render::PropertyBag&) {
             render::MaterialPropertyBlock block;
             block.SetFloat("_Keep", 0.45f);
             r.SetPropertyBlock(block);
         },
         {115, 0, 0, 255}},
        {"another material with as many changes behind it",
         [](render::SkinnedMeshRenderer& r, render::PropertyBag&) {
             // Both materials are made from the same name and then given one colour, so a check
             // that compared only the number of changes would take this one for the old one.
             auto other = std::make_shared<render::Material>("Standard");
             other->SetColor("_Color", {0, 1, 1, 1});
             r.SetSharedMaterial(other);
         },
         {0, 0, 0, 255}},
        {"an own copy of the material, then changed",
         [](render::SkinnedMeshRenderer& r, render::PropertyBag&) { r.GetMaterial().SetFloat("_Alpha", 0); },
         {0, 0, 0, 255}},
        {"the global values",
         [](render::SkinnedMeshRenderer&, render::PropertyBag& globals) {
             // _Band feeds celShadow and _Shade its colour, so the sampled pixel low in the box
             // turns from red to blue.
             globals.SetColor("_Shade", engine::Color::Blue());
             globals.SetFloat("_Band", 1);
         },
         {0, 0, 255, 255}},
        {"another shading model",
         [](render::SkinnedMeshRenderer& r, render::PropertyBag&) {
             auto model = std::make_shared<FixedShading>();
             model->shading.value = -0.5f;
             r.GetEngine().Slot<render::InstalledShading>().Install(model);
         },
         {128, 0, 0, 255}},
        {"another shading model's light",
         [](render::SkinnedMeshRenderer& r, render::PropertyBag&) {
             auto model = std::make_shared<FixedShading>();
             model->light.shadowColor = {0, 0, 1, 1};
             model->light.celShadow = 1;
             r.GetEngine().Slot<render::InstalledShading>().Install(model);
         },
         {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        auto& rs = Install(e);
        e.Slot<render::InstalledShading>().Install(std::make_shared<ValueShading>());
        FrontCamera(e);
        auto* r = BoxTorso(e, {1, 0, 0, 1});
        auto material = std::make_shared<render::Material>("Standard");
        material->SetColor("_Color", {1, 1, 1, 1});
        r->SetSharedMaterial(material);
        e.Step(0.02f);
        rs.RenderFrame(e);
        // The first frame must show plain red, so the renderer has drawn once with the old values
        // before they change; a failure here ends the whole test.
        ASSERT_EQ(rs.Screen().AtScreen(100, 42), (render::Pixel{255, 0, 0, 255}));
        c.change(*r, rs.ShaderGlobals());
        e.Step(0.02f);
        rs.RenderFrame(e);
        EXPECT_EQ(rs.Screen().AtScreen(100, 42), c.shown);
    }
}
