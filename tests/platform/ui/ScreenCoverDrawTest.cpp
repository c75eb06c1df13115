// A graphic covering the whole screen hides what is drawn before it: those graphics are not
// drawn at all, and the frame is the same as when they are.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/ScreenCover.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"

namespace {

// Small, as every case reads back and compares each pixel of its frames.
constexpr int kWidth = 64, kHeight = 48;

// Counts calls of Draw and then draws as a plain image does. A graphic left out by the canvas
// keeps its count, which tells it apart from one that was drawn and then painted over; the pixels
// alone could not.
class CountedImage : public ui::Image {
public:
    int drawn = 0;
    void Draw(ui::UIDrawContext& ctx) override {
        ++drawn;
        ui::Image::Draw(ctx);
    }
};

// Claims its graphic covers the screen; the canvas still checks how the graphic is drawn.
struct ClaimedCover : render::ScreenCover {
    // Null means no claim. It is not tied to the graphic's state, so a faded, clipped or disabled
    // graphic is still claimed as a cover.
    const ui::Graphic* graphic = nullptr;
    bool CoversScreen(int, int) const override { return graphic != nullptr; }
    const engine::Component* CoveringGraphic(int, int) const override { return graphic; }
};

// Makes a counted image at x, y of the parent, in the parent's units.
CountedImage* Counted(engine::Transform& parent, const std::string& name, float x, float y, float w, float h,
                      engine::Color color) {
    auto* image = testsupport::MakeRect(parent, name, x, y, w, h)->GetGameObject().AddComponent<CountedImage>();
    image->color = color;
    return image;
}

// Canvases of equal order are drawn in the order they were enabled, so the order of calls to this
// function matters.
ui::Canvas* Sorted(engine::Engine& e, const std::string& name, int order) {
    ui::Canvas* canvas = testsupport::MakeCanvas(e, name);
    canvas->sortingOrder = order;
    return canvas;
}

// Overlay canvases by sorting order (and, at equal orders, by when they were enabled), the
// cover in the middle one between a graphic drawn before it and one after it.
struct Scene {
    engine::Engine e;
    // Keyed by the names the expected sets use. The cover is left out, so the sets speak only of
    // the graphics around it.
    std::map<std::string, CountedImage*> counted;
    // The cover's parent. The cases put their group or mask here, so the canvas has to notice what
    // an ancestor does to the cover.
    engine::Transform* holder = nullptr;
    CountedImage* cover = nullptr;

    // The order of creation is part of the scene: "Earlier", "Cinematic" and "Later" share order
    // 1, and inside "Cinematic" the siblings "Under", "Holder" and "Label" are drawn as they were
    // made.
    Scene() {
        testsupport::InstallUi(e, kWidth, kHeight);
        counted["lower canvas"] =
            Counted(Sorted(e, "Hud", 0)->GetTransform(), "Panel", 0, 0, kWidth, kHeight, {1, 0, 0, 1});
        counted["same order, enabled earlier"] =
            Counted(Sorted(e, "Earlier", 1)->GetTransform(), "Badge", 4, 4, 10, 10, {0, 1, 0, 1});
        ui::Canvas* own = Sorted(e, "Cinematic", 1);
        counted["before the cover"] = Counted(own->GetTransform(), "Under", 10, 10, 20, 20, {1, 1, 1, 1});
        holder = testsupport::MakeRect(own->GetTransform(), "Holder", 0, 0, kWidth, kHeight);
        cover = Counted(*holder, "Cover", 0, 0, kWidth, kHeight, {0, 0, 1, 1});
        counted["after the cover"] = Counted(own->GetTransform(), "Label", 30, 30, 10, 10, {1, 1, 0, 1});
        counted["same order, enabled later"] =
            Counted(Sorted(e, "Later", 1)->GetTransform(), "Tag", 40, 4, 8, 8, {1, 0, 1, 1});
        counted["higher canvas"] = Counted(Sorted(e, "Top", 2)->GetTransform(), "Pointer", 50, 30, 8, 8, {0, 1, 1, 1});
    }

    // The frame's pixels; `drawn` gets the counted graphics drawn in it.
    std::vector<render::Pixel> Draw(std::set<std::string>& drawn) {
        // The components outlive the frame, so without this reset a graphic skipped now would
        // still carry its count from the previous one.
        for (auto& [name, image] : counted) image->drawn = 0;
        const render::Texture& frame = testsupport::Frame(e);
        // Copied out, so that this frame can be compared with one drawn later.
        std::vector<render::Pixel> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels.push_back(frame.AtScreen(x, y));
        drawn.clear();
        for (auto& [name, image] : counted) {
            // More than one draw in a frame would be a fault even if the pixels came out right.
            EXPECT_LE(image->drawn, 1) << name;
            if (image->drawn) drawn.insert(name);
        }
        return pixels;
    }
};

// Exact, with no tolerance: skipping hidden graphics may not change even one channel. The size
// check comes first because the loop indexes both vectors by the length of one.
bool SamePixels(const std::vector<render::Pixel>& a, const std::vector<render::Pixel>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a) return false;
    return true;
}

}  // namespace

// Each case draws three frames of one scene: without a claim, with it, and after it is withdrawn.
// The first gives the reference pixels, and the last shows that skipping leaves no lasting mark on
// the graphics.
TEST(ScreenCoverDraw, WhatACoverHidesIsNotDrawnAndTheFrameStaysTheSame) {
    const std::set<std::string> all = {"lower canvas",    "same order, enabled earlier", "before the cover",
                                       "after the cover", "same order, enabled later",   "higher canvas"};
    // What comes after the cover in drawing order; the other three names lie beneath it.
    const std::set<std::string> shown = {"after the cover", "same order, enabled later", "higher canvas"};
    struct Case {
        const char* what;
        std::function<void(Scene&)> arrange;
        std::set<std::string> drawn;
    };
    const Case cases[] = {
        {"the cover is drawn over the whole screen", [](Scene&) {}, shown},
        {"the cover is faded by a canvas group",
         [](Scene& s) { s.holder->GetGameObject().AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f); }, all},
        {"the cover is clipped by a rect mask",
         [](Scene& s) {
             s.holder->GetGameObject().AddComponent<ui::RectMask2D>();
             // The cover keeps its full width but shows through a holder of 32 of the 64 pixels;
             // in the other half the earlier graphics stay visible and must be drawn.
             static_cast<ui::RectTransform*>(s.holder)->SetSizeDelta({kWidth / 2.0f, kHeight});
         },
         all},
        {"the cover is inside a shaped mask",
         [](Scene& s) {
             // The mask takes its shape from a graphic on the same object. This one fills the
             // whole screen, yet everything is still expected to be drawn: being below a shaped
             // mask is enough to rule the cover out.
             auto* shape = s.holder->GetGameObject().AddComponent<ui::Image>();
             shape->color = {1, 1, 1, 1};
             s.holder->GetGameObject().AddComponent<ui::Mask>()->showMaskGraphic = false;
         },
         all},
        {"the cover is switched off", [](Scene& s) { s.cover->SetEnabled(false); }, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        c.arrange(s);
        ClaimedCover claim;
        claim.graphic = s.cover;
        std::set<std::string> drawn;
        const auto uncovered = s.Draw(drawn);
        EXPECT_EQ(drawn, all) << "no cover claims the screen";
        render::ScreenCovers::Of(s.e).Add(&claim);
        const auto covered = s.Draw(drawn);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_TRUE(SamePixels(covered, uncovered)) << "the frame is the same";
        // The claim is a local registered by its address, so it has to leave the registry before
        // the iteration ends.
        render::ScreenCovers::Of(s.e).Remove(&claim);
        s.Draw(drawn);
        EXPECT_EQ(drawn, all) << "drawn again once the cover is gone";
    }
}
