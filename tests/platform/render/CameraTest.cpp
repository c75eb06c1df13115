/*
 * Renders small scenes without a window and compares single screen pixels with colours worked out
 * by hand; the first test checks the projection maths alone. The scene tests install a render
 * system on an engine, add a top-down camera and things to draw, call Step to draw a frame and
 * read it back through AtScreen. The view puts the world origin at pixel (100, 50) with 10 pixels
 * per unit, so a ground point (x, z) lands at (100 + 10x, 50 + 10z), and the probes depend on
 * that. A change to a scene shows after the next Step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/FrameRegions.h"

using engine::Quaternion;
using engine::Vector3;
using render::Pixel;

namespace {

// Compares axis by axis, so a failure tells which coordinate is off; the same tolerance serves
// world units and pixels.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

render::RenderSystem& Install(engine::Engine& e, int w = 200, int h = 100) {
    render::RenderSettings s;
    s.width = w;
    s.height = h;
    s.windowIfAvailable = false;
    return render::RenderSystem::Install(e, s);
}

// A top-down orthographic camera: 10 pixels per world unit on a 200x100 screen.
render::Camera* TopDownCamera(engine::Engine& e) {
    auto* g = e.CreateObject("Camera");
    g->GetTransform().SetPosition({0, 10, 0});
    // A pitch of 90 degrees points the view straight down, with world +X to the right and world +Z
    // up the screen.
    g->GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    auto* cam = g->AddComponent<render::Camera>();
    // This is half the visible height: 10 units over 100 rows give the 10 pixels per unit.
    cam->orthographicSize = 5;
    cam->backgroundColor = engine::Color::Black();
    return cam;
}

// Adds a 2x2-unit sprite centred on the given point, 20x20 pixels in the top-down view: at x = 1
// it spans screen x 100 to 120.
render::SpriteRenderer* Square(engine::Engine& e, const char* name, Vector3 at, engine::Color c, int order) {
    auto* g = e.CreateObject(name);
    g->GetTransform().SetPosition(at);
    g->GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));  // lying on the ground
    auto* r = g->AddComponent<render::SpriteRenderer>();
    r->color = c;
    r->size = {2, 2};
    r->sortingOrder = order;
    return r;
}

}  // namespace

// Takes each case through both directions. Screen z carries the distance along the view axis;
// without it ScreenToWorldPoint could not tell which point on the line of sight is meant.
TEST(CameraTest, ProjectsWorldPointsBothWays) {
    struct Case {
        const char* name;
        render::CameraProjection cam;
        Vector3 world, screen;
    };
    render::CameraProjection top;
    top.position = {0, 10, 0};
    top.rotation = Quaternion::Euler(90, 0, 0);
    top.orthographicSize = 5;
    top.pixelRect = {0, 0, 200, 100};
    // Position and rotation keep their defaults; the expected numbers need the eye at the origin
    // looking along +Z.
    render::CameraProjection persp;
    persp.orthographic = false;
    persp.fieldOfView = 90;
    persp.pixelRect = {0, 0, 200, 100};
    // The viewport is square and centred on x = 50 + 100 / 2 = 100, so world x = 5 lands at 150.
    // With the full screen's aspect of 2 it would land at 125.
    render::CameraProjection offset = top;
    offset.pixelRect = {50, 0, 100, 100};  // a viewport on part of the screen
    // At a 90 degree field of view the half height equals the depth. At depth 10 the upper 50
    // pixels span 10 units, 5 pixels a unit, so (10, 5) lands at (100 + 50, 50 + 25). At depth 20
    // it is 2.5 pixels a unit, which gives (125, 62.5).
    const Case cases[] = {
        {"top-down centre", top, {0, 0, 0}, {100, 50, 10}},
        {"top-down: +X right, +Z up", top, {2, 0, 3}, {120, 80, 10}},
        {"perspective centre", persp, {0, 0, 10}, {100, 50, 10}},
        {"perspective off-axis", persp, {10, 5, 10}, {150, 75, 10}},
        {"perspective farther is nearer the centre", persp, {10, 5, 20}, {125, 62.5f, 20}},
        {"viewport rect: its own aspect", offset, {5, 0, 0}, {150, 50, 10}},
    };
    for (const auto& c : cases) {
        ExpectNear(c.cam.WorldToScreenPoint(c.world), c.screen, c.name);
        ExpectNear(c.cam.ScreenToWorldPoint(c.screen), c.world, c.name);
    }
    render::Ray ray = persp.ScreenPointToRay({150, 75});
    // The distance is sqrt(100 + 25 + 100) = 15, so the check holds when the ray starts at the eye
    // and its direction has unit length.
    ExpectNear(ray.GetPoint(Vector3{10, 5, 10}.Magnitude()), {10, 5, 10}, "perspective ray");
    // An orthographic ray starts at its own pixel's place on the camera plane: (120, 80) is 2
    // units right of the centre and 3 up, at the camera's height of 10.
    render::Ray down = top.ScreenPointToRay({120, 80});
    ExpectNear(down.direction, {0, -1, 0}, "ortho ray direction");
    ExpectNear(down.origin, {2, 10, 3}, "ortho ray origin");
}

TEST(CameraTest, SortingOrderCullingAndRenderTextures) {
    engine::Engine e;
    render::RenderSystem& rs = Install(e);
    TopDownCamera(e);
    // Red spans screen x 90 to 110 and blue 100 to 120, so pixel 105 lies in both and 115 in blue
    // alone. Blue is created last but has the lower order, so creation order cannot be what puts
    // red on top.
    auto* red = Square(e, "Red", {0, 0, 0}, engine::Color::Red(), 1);
    auto* blue = Square(e, "Blue", {1, 0, 0}, engine::Color::Blue(), 0);
    e.Step(1.0f / 60);
    // Overlap at world x 0..1: the higher order draws last.
    EXPECT_EQ(rs.Screen().AtScreen(105, 50), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(rs.Screen().AtScreen(115, 50), (Pixel{0, 0, 255, 255}));
    blue->sortingOrder = 2;
    e.Step(1.0f / 60);
    EXPECT_EQ(rs.Screen().AtScreen(105, 50), (Pixel{0, 0, 255, 255}));
    // A layer outside the culling mask is not drawn.
    blue->GetGameObject().SetLayer(5);
    render::Camera::Main();  // no camera is tagged: none
    auto cams = e.FindObjectsOfType<render::Camera>();
    ASSERT_EQ(cams.size(), 1u);
    // Clears bit 5 and keeps the other layers. Blue alone covered pixel 115, so the background
    // must show there.
    cams[0]->cullingMask = ~(1u << 5);
    e.Step(1.0f / 60);
    EXPECT_EQ(rs.Screen().AtScreen(115, 50), (Pixel{0, 0, 0, 255}));

    // A second camera draws into a render texture, not the screen.
    auto target = std::make_shared<render::RenderTexture>(40, 20, 16, "Preview");
    auto* g = e.CreateObject("PreviewCamera");
    g->GetTransform().SetPosition({0, 10, 0});
    g->GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    auto* preview = g->AddComponent<render::Camera>();
    preview->orthographicSize = 1;  // 10 pixels per unit on 20 rows
    preview->backgroundColor = engine::Color::Green();
    preview->SetTargetTexture(target);
    preview->depth = -1;
    // Moves red out of the preview, which sees world x -2 to 2, but keeps it on the main screen at
    // pixel 50.
    red->GetGameObject().GetTransform().SetPosition({-5, 0, 0});
    e.Step(1.0f / 60);
    // The preview's centre is pixel (20, 10), so pixel 5 is world x = -1.5, bare background, and
    // pixel 25 is x = 0.5, inside blue.
    EXPECT_EQ(target->Pixels().AtScreen(5, 10), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(target->Pixels().AtScreen(25, 10), (Pixel{0, 0, 255, 255}));  // its mask takes layer 5
    EXPECT_EQ(rs.Screen().AtScreen(50, 50), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(preview->PixelWidth(), 40);
    EXPECT_NE(render::Camera::Main(), preview);
    // Main goes by this tag: the preview camera was already drawing, yet it is returned only once
    // tagged.
    g->SetTag("MainCamera");
    EXPECT_EQ(render::Camera::Main(), preview);
}

// Stacks squares over one spot, so the centre pixel shows the one drawn last. Distance is signed,
// 10 minus the height: height 12 gives -2 and covers the ground at 10, and height 11 gives -1 and
// covers height 10 at 0.
TEST(CameraTest, DrawsByOrderThenFarToNearThenInEnableOrder) {
    // Hides the helper function of the same name, which is why the loop calls it as ::Square.
    struct Square {
        float height;  // the top-down camera is 10 above the ground
        int order;
    };
    struct Case {
        const char* name;
        std::vector<Square> squares;  // in enable order
        size_t onTop;
    };
    const Case cases[] = {
        {"nearer over farther", {{2, 0}, {0, 0}}, 0},
        {"nearer over farther, enabled first", {{0, 0}, {2, 0}}, 1},
        {"equal distance: the later enabled", {{1, 0}, {1, 0}}, 1},
        {"the higher order however far", {{0, 1}, {5, 0}}, 0},
        {"negative orders", {{0, -1}, {5, -2}, {3, -3}}, 0},
        {"a negative order under order 0", {{5, 0}, {0, -1}}, 0},
        {"behind the camera is nearest", {{12, 0}, {0, 0}}, 0},
        {"on the camera plane and behind it", {{11, 0}, {10, 0}}, 0},
    };
    // Entry i colours the i-th square and must match pixels[i]. With three entries, a case can
    // hold three squares at most.
    const engine::Color colours[] = {engine::Color::Red(), engine::Color::Green(), engine::Color::Blue()};
    const Pixel pixels[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (const auto& c : cases) {
        // A new engine for each case leaves no squares behind and starts the enable order afresh.
        engine::Engine e;
        render::RenderSystem& rs = Install(e);
        TopDownCamera(e);
        for (size_t i = 0; i < c.squares.size(); ++i)
            ::Square(e, "Square", {0, c.squares[i].height, 0}, colours[i], c.squares[i].order);
        e.Step(1.0f / 60);
        EXPECT_EQ(rs.Screen().AtScreen(100, 50), pixels[c.onTop]) << c.name;
    }
}

TEST(CameraTest, MaterialsPropertyBlocksAndPostPassesInAddOrder) {
    engine::Engine e;
    render::RenderSystem& rs = Install(e);
    render::Camera* cam = TopDownCamera(e);
    auto shared = std::make_shared<render::Material>("Sprites/Outline", "Outline");
    shared->SetColor("_Color", engine::Color::Green());
    shared->EnableKeyword("_USEBREATHINGLIGHT_ON");
    // White sprites leave the colour to the material: white tinted green is green.
    auto* a = Square(e, "A", {-3, 0, 0}, engine::Color::White(), 0);
    auto* b = Square(e, "B", {3, 0, 0}, engine::Color::White(), 0);
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    render::MaterialPropertyBlock block;
    block.SetColor("_Color", engine::Color::Red());
    block.SetFloat("_Alpha", 1.0f);
    b->SetPropertyBlock(block);
    e.Step(1.0f / 60);
    EXPECT_EQ(rs.Screen().AtScreen(70, 50), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(rs.Screen().AtScreen(130, 50), (Pixel{255, 0, 0, 255}));
    // The block lies over the shared material without changing it.
    EXPECT_EQ(shared->GetColor("_Color"), engine::Color::Green());
    // The colour comes from the block, while the keyword, which the block does not set, still
    // comes from the material.
    EXPECT_EQ(b->EffectiveProperties().GetColor("_Color"), engine::Color::Red());
    EXPECT_TRUE(b->EffectiveProperties().IsKeywordEnabled("_USEBREATHINGLIGHT_ON"));
    // An own material copy leaves the shared one alone.
    a->GetMaterial().SetFloat("_BorderThickness", 2);
    a->GetMaterial().DisableKeyword("_USEBREATHINGLIGHT_ON");
    EXPECT_FALSE(shared->HasProperty("_BorderThickness"));
    EXPECT_TRUE(shared->IsKeywordEnabled("_USEBREATHINGLIGHT_ON"));
    // This is the third GetMaterial call on the sprite, and the suffix appears once: later calls
    // reuse the first copy instead of copying it again.
    EXPECT_EQ(a->GetMaterial().Name(), "Outline (Instance)");

    // The callback below holds this by reference, so it must outlive any step that runs the pass.
    std::vector<std::string> order;
    auto blueMat = std::make_shared<render::Material>("Post/Fade");
    blueMat->SetColor("_Color", engine::Color::Blue());
    auto redMat = std::make_shared<render::Material>("Post/Alarm");
    redMat->SetColor("_Color", engine::Color::Red());
    redMat->SetFloat("_Alpha", 0.5f);
    cam->AddPostPass(blueMat, [&](render::Painter& p, const render::Material& m) {
        order.push_back("blue");
        engine::Color c = m.GetColor("_Color");
        p.Overlay({c.r, c.g, c.b, c.a});
    });
    // With no callback given, the pass lays the material's _Color over the picture at the strength
    // of _Alpha.
    cam->AddPostPass(redMat);
    e.Step(1.0f / 60);
    // Opaque blue first, then half red over it (8-bit blending may round either way).
    const Pixel mixed = rs.Screen().AtScreen(10, 10);
    // Half of 255 is 127.5, rounded up here. Pixel (10, 10) is clear of both sprites, so just the
    // passes count; in the other order opaque blue would hide the red.
    EXPECT_EQ(mixed.r, 128);
    EXPECT_NEAR(mixed.b, 128, 1);
    EXPECT_EQ(mixed.g, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"blue"}));
    // The pass is found by its material's address. Without blue, half red falls on the black
    // background, which gives (128, 0, 0).
    EXPECT_TRUE(cam->RemovePostPass(blueMat.get()));
    e.Step(1.0f / 60);
    EXPECT_EQ(rs.Screen().AtScreen(10, 10), (Pixel{128, 0, 0, 255}));
    rs.ShaderGlobals().SetColor("_ShadowColor0", engine::Color::Gray());
    EXPECT_EQ(rs.ShaderGlobals().GetColor("_ShadowColor0"), engine::Color::Gray());
}

TEST(CameraTest, LinesAndParticleStandIns) {
    engine::EngineConfig config;
    // A fixed seed keeps the random numbers the same from run to run.
    config.randomSeed = 7;
    engine::Engine e(config);
    render::RenderSystem& rs = Install(e);
    TopDownCamera(e);
    auto* line = e.CreateObject("Line")->AddComponent<render::LineRenderer>();
    line->SetPositions({{-5, 0, -2}, {5, 0, -2}});
    // 0.4 units make 4 pixels, so the line at z = -2 fills about rows 28 to 32: row 30 is inside
    // it and row 35 is not.
    line->widthMultiplier = 0.4f;
    line->startColor = line->endColor = engine::Color::Yellow();
    auto* ps = e.CreateObject("Sparks")->AddComponent<render::ParticleSystem>();
    ps->rateOverTime = 60;
    ps->startLifetime = 0.5f;
    e.StepFrames(30);
    EXPECT_EQ(rs.Screen().AtScreen(60, 30), render::ToPixel({1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(rs.Screen().AtScreen(60, 35), (Pixel{0, 0, 0, 255}));
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_GT(ps->ParticleCount(), 10);
    EXPECT_LE(ps->ParticleCount(), 32);  // about rate x lifetime live at once
    // Particles already out may live on for up to 0.5 seconds, so more frames are stepped before
    // the count has to be 0.
    ps->Stop();
    e.StepFrames(40);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsRunning());
}

// Shader values the stand-in renderers draw: a sprite's border rim, fill highlight, fade and
// replaced texture; a mesh's outline and highlight colour; a mesh filter's triangles.
TEST(CameraTest, HighlightValuesAndMeshTriangles) {
    engine::Engine e;
    render::RenderSystem& rs = Install(e);
    TopDownCamera(e);
    auto* sprite = Square(e, "Sprite", {0, 0, 0}, engine::Color::Red(), 0);  // screen x 90..110
    // Starts from an empty block for each case, so no value set by one case carries over into the
    // next.
    auto draw = [&](auto&& set) {
        render::MaterialPropertyBlock b;
        set(b);
        sprite->SetPropertyBlock(b);
        e.Step(1.0f / 60);
    };
    struct Probe {
        int x, y;
        Pixel expected;
    };
    struct Case {
        const char* what;
        std::function<void(render::MaterialPropertyBlock&)> set;
        std::vector<Probe> probes;
    };
    // Left half white, right half black: tinted by the sprite's red.
    auto texture = std::make_shared<render::Texture>(2, 1, Pixel{255, 255, 255, 255});
    // Gives the two halves different colours, so the probes at 95 and 105 can tell which part of
    // the picture shows where.
    texture->Set(1, 0, Pixel{0, 0, 0, 255});
    const std::vector<Case> cases = {
        {"plain", [](auto&) {}, {{100, 50, {255, 0, 0, 255}}, {112, 50, {0, 0, 0, 255}}}},
        {"border on",
         [](auto& b) {
             // The sprite ends at x = 110. Pixel 112 must be rim and 117 background, so the probes
             // bound the rim's width from both sides.
             b.SetFloat("_BorderThickness", 0.5f);
             b.SetFloat("_BorderIntensity", 1);
             b.SetColor("_BorderColor", engine::Color::Blue());
         },
         {{100, 50, {255, 0, 0, 255}}, {112, 50, {0, 0, 255, 255}}, {117, 50, {0, 0, 0, 255}}}},
        {"border without intensity",
         [](auto& b) {
             b.SetFloat("_BorderThickness", 0.5f);
             b.SetColor("_BorderColor", engine::Color::Blue());
         },
         {{112, 50, {0, 0, 0, 255}}}},
        {"fill highlight", [](auto& b) { b.SetFloat("_HighlightValue", 1); }, {{100, 50, {255, 255, 255, 255}}}},
        {"faded out", [](auto& b) { b.SetFloat("_Fade", 0); }, {{100, 50, {0, 0, 0, 255}}}},
        {"main texture replaced",
         [&](auto& b) { b.SetTexture("_MainTex", texture); },
         {{95, 50, {255, 0, 0, 255}}, {105, 50, {0, 0, 0, 255}}}},
        {"slid one size right: out of sight",
         [](auto& b) { b.SetFloat("_DisplacementX", 1); },
         {{100, 50, {0, 0, 0, 255}}, {120, 50, {0, 0, 0, 255}}}},
        {"slid half right: its left half in the right of its place",
         [&](auto& b) {
             b.SetTexture("_MainTex", texture);
             // Displacement counts in the sprite's own size and the picture is cut off at its
             // place, x 90 to 110. Half a size moves the white left half to 100..110, so 105 is
             // red, while 95 is vacated and 115 is cut off.
             b.SetFloat("_DisplacementX", 0.5f);
         },
         {{95, 50, {0, 0, 0, 255}}, {105, 50, {255, 0, 0, 255}}, {115, 50, {0, 0, 0, 255}}}},
        {"slid half down: nothing beyond its place",
         [](auto& b) { b.SetFloat("_DisplacementY", -0.5f); },
         {{100, 55, {0, 0, 0, 255}}, {100, 45, {255, 0, 0, 255}}, {100, 35, {0, 0, 0, 255}}}},
    };
    for (const Case& c : cases) {
        draw(c.set);
        for (const Probe& p : c.probes)
            EXPECT_EQ(rs.Screen().AtScreen(p.x, p.y), p.expected) << c.what << " at " << p.x;
    }
    // The sprite covers the same pixels as the mesh that follows, so it has to be gone before the
    // mesh is probed.
    engine::Destroy(&sprite->GetGameObject());
    e.Step(1.0f / 60);  // gone at the end of this frame

    auto* body = e.CreateObject("Body");
    auto* mesh = body->AddComponent<render::MeshRenderer>();
    mesh->size = {2, 2, 2};  // screen x 90..110
    mesh->color = engine::Color::White();
    render::MaterialPropertyBlock b;
    // The outline runs from the box's edge at 110 to 115, so pixel 112 falls in it and 117 beyond
    // it.
    b.SetFloat("_OutlineWidth", 0.0025f);  // 5 pixels
    b.SetColor("_OutlineColor", engine::Color::Green());
    b.SetFloat("_HighlightIntensity", 1);
    b.SetColor("_HighlightColor", engine::Color::Red());
    mesh->SetPropertyBlock(b);
    e.Step(1.0f / 60);
    EXPECT_EQ(rs.Screen().AtScreen(100, 50), (Pixel{255, 0, 0, 255})) << "highlighted fill";
    EXPECT_EQ(rs.Screen().AtScreen(112, 50), (Pixel{0, 255, 0, 255})) << "outline";
    EXPECT_EQ(rs.Screen().AtScreen(117, 50), (Pixel{0, 0, 0, 255})) << "beyond the outline";

    // With a filter's triangles the mesh itself is drawn: a right triangle 3 units on its legs.
    mesh->SetPropertyBlock({});
    auto* filter = body->AddComponent<render::MeshFilter>();
    filter->mesh = std::make_shared<render::Mesh>();
    // On screen the corners are (100, 50), (130, 50) and (100, 80).
    filter->mesh->vertices = {{0, 0, 0}, {3, 0, 0}, {0, 0, 3}};
    // Index 7 is past the three vertices; that triangle must not stop the first from being drawn.
    filter->mesh->triangles = {0, 1, 2, 0, 2, 7};  // the second has a bad index
    e.Step(1.0f / 60);
    EXPECT_EQ(rs.Screen().AtScreen(105, 55), (Pixel{255, 255, 255, 255})) << "inside the triangle";
    // This is world (2.5, 2.5), inside the triangle's bounding square but past its slanted side,
    // where x + z = 3.
    EXPECT_EQ(rs.Screen().AtScreen(125, 75), (Pixel{0, 0, 0, 255})) << "outside it";
    // World (-0.5, -0.5) lay inside the 2x2 box drawn before, so black here shows that the
    // triangles replace the box.
    EXPECT_EQ(rs.Screen().AtScreen(95, 45), (Pixel{0, 0, 0, 255})) << "no stand-in box any more";
}
