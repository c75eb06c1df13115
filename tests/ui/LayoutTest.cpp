/*
 * Builds small UI trees with the layout helpers under one fixed parent and checks the resulting
 * geometry, components and captions. Placement is judged by world corners rather than by anchors
 * or offsets, so a helper may reach the same rectangle in another way and still pass. Objects are
 * created inside engine.Build and examined after it returns. The later tests check that animated
 * parts share a canvas group and that the button helpers name, size and wire their children
 * consistently.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/Layout.h"

using engine::Engine;
using engine::GameObject;
using engine::Vector2;

namespace {

// A 1000 x 800 parent centred on the origin.
struct LayoutTest : ::testing::Test {
    Engine engine;
    ui::RectTransform* parent = nullptr;
    void SetUp() override {
        // With its centre on the origin the parent spans -500 to 500 across and -400 to 400 up;
        // the expected corners below are worked out from these edges.
        engine.Build([&] {
            parent = layout::Rect(*engine.CreateObject("Parent"));
            parent->SetSizeDelta({1000, 800});
        });
    }
    engine::Transform& P() { return parent->GetTransform(); }
};

// Bottom-left and top-right world corners of a rect.
std::pair<Vector2, Vector2> Bounds(const ui::RectTransform& rt) {
    // Corner 0 is the bottom left and corner 2 the top right; z is dropped.
    auto c = rt.GetWorldCorners();
    return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
}

TEST_F(LayoutTest, EachPlacementPutsTheRectWhereItsNameSays) {
    struct Case {
        const char* what;
        std::function<ui::RectTransform*(engine::Transform&)> build;
        Vector2 min, max;
    };
    const Case cases[] = {
        {"centred around a point of the parent's centre",
         [](engine::Transform& p) {
             // The centre is (100, -50) and half the size is (100, 50), so x runs from 0 to 200
             // and y from -100 to 0.
             return &layout::Centred(p, "A", {100, -50}, {200, 100});
         },
         {0, -100},
         {200, 0}},
        {"placed from the top-right corner",
         [](engine::Transform& p) {
             // The anchor (1, 1) is the parent's corner (500, 400). The offset puts the centre at
             // (200, 150), and half the size, (260, 210), gives (-60, -60) to (460, 360).
             return layout::Place(p, "B", {1, 1}, {-300, -250}, {520, 420});
         },
         {-60, -60},
         {460, 360}},
        {"positioned from the middle of the left edge",
         [](engine::Transform& p) {
             auto* rt = layout::Child(p, "C");
             // The anchor is the point (-500, 0), so the centre lands at (-455, 0) and reaches 30
             // units each way.
             layout::Position(rt, {0, 0.5f}, {45, 0}, {60, 60});
             return rt;
         },
         {-485, -30},
         {-425, 30}},
        {"stretched over the parent",
         [](engine::Transform& p) {
             auto* rt = layout::Child(p, "D");
             layout::Stretch(rt);
             return rt;
         },
         {-500, -400},
         {500, 400}},
        {"a filled rect centred like Centred",
         [](engine::Transform& p) {
             // FilledRect does not return the rect itself, so the rect is fetched through its game
             // object. The centre (-200, 300) with half the size (50, 20) gives the corners below.
             return layout::Rect(layout::FilledRect(p, "E", {-200, 300}, {100, 40}, {1, 0, 0, 1}).GetGameObject());
         },
         {-250, 280},
         {-150, 320}},
    };
    for (const Case& c : cases) {
        ui::RectTransform* rt = nullptr;
        // Each case gets its own Build. Rects of earlier cases stay under the parent and must not
        // shift later ones.
        engine.Build([&] { rt = c.build(P()); });
        auto [min, max] = Bounds(*rt);
        EXPECT_NEAR(min.x, c.min.x, 0.01f) << c.what;
        EXPECT_NEAR(min.y, c.min.y, 0.01f) << c.what;
        EXPECT_NEAR(max.x, c.max.x, 0.01f) << c.what;
        EXPECT_NEAR(max.y, c.max.y, 0.01f) << c.what;
    }
}

TEST_F(LayoutTest, AnAnimatedPartSharesTheOneCanvasGroupOfItsObject) {
    UIComponent* first = nullptr;
    ui::RectTransform* rt = nullptr;
    engine.Build([&] {
        rt = layout::Child(P(), "Part");
        layout::Group(rt);
        first = layout::Animated(rt, UIComponent::AnimationType::PopInOut);
        // The second call asks for another type and duration on the same object. The first
        // component must keep its own type and its default of 0.25 s, and no second canvas group
        // may appear.
        layout::Animated(rt, UIComponent::AnimationType::FadeInOut, 0.2f);
    });
    EXPECT_EQ(rt->GetGameObject().GetComponents<ui::CanvasGroup>().size(), 1u);
    EXPECT_EQ(first->animationType, UIComponent::AnimationType::PopInOut);
    EXPECT_FLOAT_EQ(first->animationDuration, 0.25f);
}

// Each button kind names its caption as the code that finds it later expects ("Caption" for the
// HUD's translated captions, "Label" elsewhere), sized inside the button.
TEST_F(LayoutTest, ButtonsCarryTheirCaptionUnderTheExpectedName) {
    int clicks = 0;
    ui::Button *caption = nullptr, *label = nullptr, *translated = nullptr, *bare = nullptr;
    engine.Build([&] {
        caption =
            layout::CaptionButton(layout::Place(P(), "Use", layout::kCentre, {0, 0}, {200, 100}), {0, 0, 1, 1}, "USE");
        label = layout::LabelButton(P(), "Close", "close", {0, 0}, {180, 70}, {1, 0, 0, 1}, [&] { ++clicks; });
        translated = layout::TranslatedButton(P(), "Play", {1, 0}, {-250, 110}, {400, 140}, {0, 1, 0, 1}, "play");
        bare = layout::TranslatedButton(P(), "Blank", layout::kCentre, {0, 0}, {100, 100}, {0, 1, 0, 1}, "");
    });
    struct Case {
        const char* what;
        ui::Button* button;
        const char* child;
        Vector2 size;
        std::string text;
    };
    // The caption sizes follow from the buttons: the caption button's fills it, the label button's
    // is 20 by 10 smaller (180 x 70 gives 160 x 60), and the translated one's is 16 by 8 smaller
    // (400 x 140 gives 384 x 132).
    for (const Case& c : {Case{"caption button", caption, "Caption", {200, 100}, "USE"},
                          Case{"label button", label, "Label", {160, 60}, "close"},
                          Case{"translated button", translated, "Label", {384, 132}, "play"}}) {
        ui::Text* text = layout::FindText(c.button->GetTransform(), c.child);
        // Stops the test on a missing child, because the text is dereferenced next.
        ASSERT_NE(text, nullptr) << c.what;
        EXPECT_EQ(text->GetText(), c.text) << c.what;
        EXPECT_EQ(layout::Rect(text->GetGameObject())->SizeDelta(), c.size) << c.what;
        EXPECT_FALSE(text->raycastTarget) << c.what << ": the caption takes the button's clicks";
    }
    EXPECT_EQ(layout::FindObject(bare->GetTransform(), "Label"), nullptr) << "an empty key makes no caption";
    // The button tints or swaps its target graphic, which must be the image on its own object.
    EXPECT_EQ(translated->targetGraphic.Get(), translated->GetGameObject().GetComponent<ui::Image>());
    // Invoked directly, without pointer input, so this checks that the handler is wired and not
    // that the button can be hit.
    label->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
