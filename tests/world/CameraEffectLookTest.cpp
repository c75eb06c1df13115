// What the packaged camera effect materials draw over a picture: their colour at "_Alpha", and a
// vignette of their edge colour that is full at the borders and fades out inward.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"
#include "world/CameraEffect.h"
#include "world/CameraEffectAssets.h"

namespace {

using render::Pixel;

constexpr int kW = 400, kH = 200;
const engine::Color kBackground{0.5f, 0.5f, 0.5f, 1};

// Reads the material's JSON from the client's resource directory and parses it under its packaged
// name. A document that does not parse comes back as null, which the test asserts on before using
// it.
std::shared_ptr<render::Material> Packaged(const std::string& name) {
    std::ifstream in(std::string(CLIENT_RESOURCE_DIR) + "/CameraEffects/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    auto m = CameraEffectAssets::ParseMaterial(text.str(), "CameraEffects/" + name);
    return m ? m.Value() : nullptr;
}

// Blends top onto an opaque picture with weight a, so callers pass the colour's own alpha
// multiplied by the effect's. A channel of 1 at a 0.5 over 0.5 gives 0.75; at a 0 the picture is
// unchanged.
engine::Color Over(engine::Color top, float a, engine::Color under) {
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

Pixel ToPixel(engine::Color c) { return render::ToPixel({c.r, c.g, c.b, c.a}); }

}  // namespace

// The expected pixels are computed from the values in each material, so a retuned colour or edge
// still passes as long as the drawing follows it. Alpha 0 must give back the plain background.
TEST(CameraEffectLook, PackagedMaterialsTintAndVignetteThePicture) {
    for (const char* name : {"Alarm", "AlarmHaunted", "AlienVision", "Blinded", "FadeTransition"}) {
        for (float alpha : {1.0f, 0.5f, 0.0f}) {
            SCOPED_TRACE(std::string(name) + " at alpha " + std::to_string(alpha));
            engine::Engine e;
            testsupport::InstallUi(e, kW, kH);
            auto* go = e.CreateObject("Camera");
            auto* cam = go->AddComponent<render::Camera>();
            cam->backgroundColor = kBackground;
            auto material = Packaged(name);
            ASSERT_NE(material, nullptr);
            material->SetFloat(CameraEffect::kAlpha, alpha);
            cam->AddPostPass(material, CameraEffect::DrawPicture);
            e.Step(1.0f / 60);
            const render::Texture& frame = testsupport::Frame(e);

            // A material without a tint counts as clear, and one without an edge colour uses its
            // tint there.
            const engine::Color colour = material->GetColor("_Color", engine::Color::Clear());
            const engine::Color edgeColour = material->GetColor("_EdgeColor", colour);
            // The edge is a fraction of the screen's height, also for the left and right bands:
            // 0.1 of 200 is 20 pixels.
            const float depth = material->GetFloat("_Edge", 0) * kH;
            const engine::Color tinted = Over(colour, colour.a * alpha, kBackground);
            // The centre and the corner pixel's neighbour at the border, and a pixel halfway into the
            // vignette.
            EXPECT_TRUE(testsupport::Near(frame.AtScreen(kW / 2, kH / 2), ToPixel(tinted), 3)) << "centre";
            // The edge colour lies over the picture that is already tinted, not over the bare
            // background. With no edge the border must look like the centre.
            const engine::Color border = depth > 0 ? Over(edgeColour, edgeColour.a * alpha, tinted) : tinted;
            EXPECT_TRUE(testsupport::Near(frame.AtScreen(kW / 2, 0), ToPixel(border), 12)) << "bottom border";
            EXPECT_TRUE(testsupport::Near(frame.AtScreen(0, kH / 2), ToPixel(border), 12)) << "left border";
            // A thinner band has no usable middle pixel. For a depth of 20 the samples are row
            // 189, ten pixels into the top band at half the edge's weight, and row 22, just clear
            // of the bottom band.
            if (depth >= 8) {
                const engine::Color half = Over(edgeColour, edgeColour.a * alpha * 0.5f, tinted);
                EXPECT_TRUE(
                    testsupport::Near(frame.AtScreen(kW / 2, kH - 1 - static_cast<int>(depth / 2)), ToPixel(half), 12))
                    << "halfway into the top band";
                EXPECT_TRUE(testsupport::Near(frame.AtScreen(kW / 2, static_cast<int>(depth) + 2), ToPixel(tinted), 3))
                    << "just past the band";
            }
        }
    }
}
