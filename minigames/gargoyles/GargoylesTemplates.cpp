/*
 * Builds the gargoyle panel entirely in code, including its pixel art. A silhouette test decides
 * which texels are stone, GargoyleSprite paints one damage stage from it, and the registered
 * builder lays out three gargoyles with a lever slot under each. The builder wires the hidden
 * overlays into the pieces and finally hands both containers to the task widget, which finds the
 * pieces by child order.
 */
#include "minigames/gargoyles/GargoylesTemplates.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "minigames/gargoyles/GargoylesTaskWidget.h"
#include "minigames/pieces/UIBurstEffect.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace GargoylesTemplates {

namespace {
constexpr int kGargoyleCount = 3;
// One sprite is made per stage, numbered 0 to 3; the crack and chunk code below treats the highest
// number as the broken one.
constexpr int kStages = 4;  // intact, two cracked, broken
constexpr int kW = 24, kH = 28;

// Head, wings and crouched body of a gargoyle, in texture rows from the top.
bool InSilhouette(int x, int row) {
    // The half texel centres the shape between columns 11 and 12, which get -0.5 and 0.5, so both
    // halves mirror each other.
    const float cx = x - kW / 2.0f + 0.5f;
    const float head = std::hypot(cx, row - 6.0f);
    const bool body = std::hypot(cx / 7.0f, (row - 18.0f) / 9.0f) <= 1;
    // The outer edge widens by 0.7 per row while the inner edge stays at 5. Row 8 reaches only 4
    // and so has no wing, row 11 reaches 6.1 and gets its first texel on each side, and row 20
    // reaches 12.4, the full width.
    const bool wings = row >= 8 && row <= 20 && std::fabs(cx) <= 4 + (row - 8) * 0.7f && std::fabs(cx) >= 5;
    const bool ears = row >= 1 && row <= 4 && std::fabs(std::fabs(cx) - 4) <= 1;
    return head <= 4.5f || body || wings || ears;
}

// Stage 0 is plain stone, stage 1 has one crack, stage 2 has two, and stage 3 keeps both cracks
// and loses chunks as well.
std::shared_ptr<render::Sprite> GargoyleSprite(int stage, render::Pixel stone, const std::string& name) {
    auto tex = std::make_shared<render::Texture>(kW, kH, render::Pixel{0, 0, 0, 0});
    for (int row = 0; row < kH; ++row)
        for (int x = 0; x < kW; ++x)
            if (InSilhouette(x, row)) tex->Set(x, row, stone);
    const render::Pixel crack{40, 40, 46, 255};
    // Cracks grow with the stage; the last stage has chunks knocked off.
    for (int s = 1; s <= stage && s < kStages - 1; ++s)
        for (int k = 0; k < 10; ++k) {
            // k % 3 makes the crack zigzag over three columns while it runs down ten rows: for s =
            // 1 it covers columns 10 to 12 and rows 9 to 18, for s = 2 columns 15 to 17 and rows
            // 10 to 19. A change to these numbers or to the texture size is caught by the test
            // below.
            const int x = 6 + s * 5 + (k % 3) - 1, row = 8 + k + s;
            if (x >= 0 && x < kW && row < kH && InSilhouette(x, row)) tex->Set(x, row, crack);
        }
    // The remainder gives a scattered but repeatable pattern that clears 4 of every 11
    // neighbouring columns. At row 20, column 12 gives 144 % 11 = 1 and turns clear, while column
    // 11 gives 137 % 11 = 5 and stays.
    if (stage == kStages - 1)
        for (int row = 0; row < kH; ++row)
            for (int x = 0; x < kW; ++x)
                if (InSilhouette(x, row) && ((x * 7 + row * 3) % 11 < 4)) tex->Set(x, row, {0, 0, 0, 0});
    return render::Sprite::FromTexture(tex, name);
}
}  // namespace

void Register(engine::Engine& e) {
    // A repeated call returns here, so the template is registered once.
    if (e.HasTemplate(kGargoyles)) return;
    e.RegisterTemplate(kGargoyles, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root, kPanelSize, {0.12f, 0.12f, 0.2f, 1});
        PanelText(panel, "Title", {0, 330}, {900, 60}, "minigame_title_feed_gargoyles", 36);
        FilledRect(panel, "Ledge", {0, -30}, {1000, 30}, {0.35f, 0.33f, 0.32f, 1});
        auto& row = Centred(panel, "Gargoyles", {0, 130}, {1000, 300});
        auto& slots = Centred(panel, "Levers", {0, -220}, {1000, 220});
        const render::Pixel stone{150, 150, 158, 255};
        // One lit sprite is shared by all the gargoyles, while the stage sprites are made anew for
        // each.
        const auto lit = GargoyleSprite(0, {205, 140, 70, 255}, "GargoyleOn");
        for (int i = 0; i < kGargoyleCount; ++i) {
            // Gives -320, 0 and 320; the lever slot reuses the same x and so stands under its
            // gargoyle.
            const float x = -320.0f + 320.0f * static_cast<float>(i);
            auto& image = FilledRect(row, "Gargoyle" + std::to_string(i), {x, 0}, {200, 240}, engine::Color::White());
            auto* g = image.GetGameObject().AddComponent<HUDGargoyle>();
            // The position in sprites is the stage number, so the order of these pushes matters.
            for (int s = 0; s < kStages; ++s)
                g->sprites.push_back(GargoyleSprite(s, stone, "Gargoyle" + std::to_string(s)));
            g->highlightColor = {0.55f, 0.85f, 1, 1};
            auto& on = FilledRect(image.GetGameObject().GetTransform(), "GargoyleOn", {0, 0}, {200, 240},
                                  engine::Color::White());
            on.sprite = lit;
            // The overlays cover the gargoyle image, so they are kept from catching the pointer in
            // its place.
            on.raycastTarget = false;
            on.GetGameObject().SetActive(false);
            auto& eyes = Centred(image.GetGameObject().GetTransform(), "GlowingEyes", {0, 70}, {80, 20});
            for (int side : {-1, 1})
                FilledRect(eyes, side < 0 ? "EyeLeft" : "EyeRight", {side * 16.0f, 0}, {18, 14}, {1, 0.15f, 0.1f, 1})
                    .raycastTarget = false;
            eyes.GetGameObject().SetActive(false);
            auto& dust = FilledRect(image.GetGameObject().GetTransform(), "DestroyVFX", {0, -40}, {220, 90},
                                    {0.8f, 0.78f, 0.72f, 0.35f});
            dust.raycastTarget = false;
            dust.GetGameObject().AddComponent<UIBurstEffect>()->duration = 0.4f;
            dust.GetGameObject().SetActive(false);
            g->onImage = engine::Ref<engine::GameObject>(&on.GetGameObject());
            g->turnedEyesVFX = engine::Ref<engine::GameObject>(&eyes.GetGameObject());
            g->destroyVFX = engine::Ref<engine::GameObject>(&dust.GetGameObject());

            // Gargoyle and slot are added in the same pass, which gives them equal sibling
            // indices. Any other child put into either container would break that pairing.
            auto& slot = Centred(slots, "LeverSlot" + std::to_string(i), {x, 0}, {200, 220});
            FilledRect(slot, "LeverBase", {0, -70}, {120, 40}, {0.2f, 0.2f, 0.22f, 1});
            auto& light = FilledRect(slot, "OnBase", {0, -70}, {100, 20}, {1, 0.75f, 0.25f, 1});
            light.raycastTarget = false;
            light.GetGameObject().SetActive(false);
            // Pivot at the foot of the handle, which turns about it.
            auto& handle = FilledRect(slot, "Lever", {0, -70}, {26, 150}, {0.55f, 0.4f, 0.25f, 1});
            handle.GetRectTransform()->SetPivot({0.5f, 0});
            // Set again after the pivot change so that the foot of the handle, not its middle,
            // rests at the height of LeverBase.
            handle.GetRectTransform()->SetAnchoredPosition({0, -70});
            FilledRect(handle.GetGameObject().GetTransform(), "Knob", {0, 75}, {44, 44}, {0.7f, 0.15f, 0.12f, 1});
            auto* lever = handle.GetGameObject().AddComponent<HUDLever>();
            lever->initialRotation = -40;
            lever->finalRotation = 80;
            lever->dragTreshhold = 10;
            lever->highlightColor = {1, 0.85f, 0.3f, 1};
            auto* l = slot.GetGameObject().AddComponent<HUDGargoyleLever>();
            l->lever = engine::Ref<HUDLever>(lever);
            l->onBase = engine::Ref<engine::GameObject>(&light.GetGameObject());
        }
        auto* w = root.AddComponent<GargoylesTaskWidget>();
        // OnSetup reads both containers, so they must be assigned before it runs.
        w->gargoylesContainer = engine::Ref<engine::Transform>(&row);
        w->leversContainer = engine::Ref<engine::Transform>(&slots);
    });
}

}  // namespace GargoylesTemplates
