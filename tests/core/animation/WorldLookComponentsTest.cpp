/*
 * Checks small visual components by placing them in a scene, stepping the engine and reading what
 * they leave behind: a float in a property block, a rotation or scale, the sprite an image shows,
 * or global shader values. Time moves only through Step, so the expected values follow from
 * counting frames of 0.05 s. Components that depend on a renderer, a camera or a player are also
 * run without one, and must then leave things as they are.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>

#include "match/animation/MaterialValueDistance.h"
#include "core/animation/MaterialValueRandomizer.h"
#include "core/animation/ShadowData.h"
#include "core/animation/SpriteBillboard.h"
#include "core/animation/SpriteRotator.h"
#include "core/animation/SpriteScaler.h"
#include "core/animation/SpriteSheetAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace {

constexpr float kDt = 0.05f;

void Advance(engine::Engine& e, float seconds) {
    // The tolerance stops rounding in the summed steps from adding an extra frame; a length
    // between two frames is rounded up.
    for (float t = 0; t < seconds - 1e-4f; t += kDt) e.Step(kDt);
}

float BlockFloat(const render::Renderer& r, const std::string& name) {
    render::MaterialPropertyBlock b;
    r.GetPropertyBlock(b);
    // A result of -1 means that the property is not in the block, since the components here write
    // positive values.
    return b.GetFloat(name, -1);
}

// Overrides the player lookup so that a test can place the player freely. An empty optional stands
// for having no local player, as before a match.
struct FakePlayerDistance : MaterialValueDistance {
    std::optional<engine::Vector3> player;
    std::optional<engine::Vector3> LocalPlayerPosition() const override { return player; }
};

TEST(MaterialValueDistance, WritesThePlayersDistanceTenTimesASecondWithinRange) {
    engine::Engine e;
    auto* go = e.CreateObject("Prop");
    auto* r = go->AddComponent<render::SpriteRenderer>();
    auto* d = go->AddComponent<FakePlayerDistance>();
    d->shaderNameValue = "_PlayerDistance";
    e.Step(kDt);
    EXPECT_FLOAT_EQ(BlockFloat(*r, "_PlayerDistance"), 13);  // no match yet

    d->player = engine::Vector3(11.95f, 0, 0);
    // Writes come every 0.1 s, so 0.2 s is long enough for the new position to be picked up.
    Advance(e, 0.2f);
    EXPECT_NEAR(BlockFloat(*r, "_PlayerDistance"), 11.95f, 1e-4);
    // 30 is out of range, so nothing is written and the block keeps the last distance instead of
    // going back to 13.
    d->player = engine::Vector3(30, 0, 0);
    Advance(e, 1);
    EXPECT_NEAR(BlockFloat(*r, "_PlayerDistance"), 11.95f, 1e-4);

    // A moving player: about ten writes a second.
    std::set<float> written;
    // Twenty frames make one second, and the player moves 0.01 in each, so every write leaves a
    // different number.
    for (int i = 0; i < 20; ++i) {
        d->player = engine::Vector3(0, 1 + i * 0.01f, 0);
        e.Step(kDt);
        written.insert(BlockFloat(*r, "_PlayerDistance"));
    }
    // Ten writes, plus the old value if the first frame writes nothing, give at most 11. If
    // rounding stretches the interval to three frames, 20 / 3 still gives at least 6. Writing
    // every frame would give 20.
    EXPECT_GE(written.size(), 6u);
    EXPECT_LE(written.size(), 11u);
}

TEST(MaterialValueDistance, OutsideAMatchOrWithoutRendererNothingHappens) {
    engine::Engine e;
    auto* go = e.CreateObject("Prop");
    auto* r = go->AddComponent<render::SpriteRenderer>();
    // This is the real lookup, not the fake one. With no match there is no player position, so the
    // value stays at the initial 13.
    go->AddComponent<MaterialValueDistance>()->shaderNameValue = "_PlayerDistance";
    auto* bare = e.CreateObject("Bare")->AddComponent<MaterialValueDistance>();
    Advance(e, 0.5f);
    EXPECT_FLOAT_EQ(BlockFloat(*r, "_PlayerDistance"), 13);
    bare->UpdateValue(1);  // no renderer: no write, no crash
    EXPECT_FALSE(bare->mRenderer);
}

TEST(MaterialValueRandomizer, StaticWritesOnceAndOtherwiseEveryFrameWithinTheRange) {
    engine::Engine e;
    // The fields are filled in before the first step, so the static variant's single write already
    // uses the right name and range.
    auto make = [&](bool isStatic) {
        auto* go = e.CreateObject("Flicker");
        auto* r = go->AddComponent<render::SpriteRenderer>();
        auto* m = go->AddComponent<MaterialValueRandomizer>();
        m->materialPropertyName = "_Glow";
        m->randomValuesEndpoints = {2, 3};
        m->isStatic = isStatic;
        return r;
    };
    render::SpriteRenderer* fixed = make(true);
    render::SpriteRenderer* live = make(false);
    // Has nothing to write to; it is here so that the steps below also run a component without a
    // renderer.
    e.CreateObject("NoRenderer")->AddComponent<MaterialValueRandomizer>();
    e.Step(kDt);
    float first = BlockFloat(*fixed, "_Glow");
    std::set<float> seen;
    for (int i = 0; i < 10; ++i) {
        e.Step(kDt);
        EXPECT_FLOAT_EQ(BlockFloat(*fixed, "_Glow"), first);
        float v = BlockFloat(*live, "_Glow");
        EXPECT_GE(v, 2);
        EXPECT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_GE(first, 2);
    EXPECT_LE(first, 3);
    // Ten random floats should nearly all differ; asking for more than five leaves room for chance
    // repeats.
    EXPECT_GT(seen.size(), 5u);
}

TEST(SpriteBillboardAndRotator, FaceTheCameraAndSpinAboutLocalAxes) {
    engine::Engine e;
    auto* mainCam = e.CreateObject("Main");
    // The tag is what lets a billboard without a camera of its own find this one.
    mainCam->SetTag("MainCamera");
    mainCam->AddComponent<render::Camera>();
    mainCam->GetTransform().SetRotation(engine::Quaternion::Euler(0, 30, 0));
    auto* other = e.CreateObject("Other")->AddComponent<render::Camera>();
    // The cameras turn about different axes, 30 degrees about y and 10 about x, so the angles tell
    // which camera each billboard followed.
    other->GetTransform().SetRotation(engine::Quaternion::Euler(10, 0, 0));

    auto* toMain = e.CreateObject("A")->AddComponent<SpriteBillboard>();
    auto* toOther = e.CreateObject("B")->AddComponent<SpriteBillboard>();
    toOther->cameraBillboard = engine::Ref<render::Camera>(other);
    auto* spinner = e.CreateObject("Fan")->AddComponent<SpriteRotator>();
    spinner->rotationSpeed = {0, 0, 90};
    e.Step(kDt);
    Advance(e, 0.5f);
    EXPECT_NEAR(toMain->GetTransform().EulerAngles().y, 30, 1e-3);
    EXPECT_NEAR(toOther->GetTransform().EulerAngles().x, 10, 1e-3);
    // The single step and the 0.5 s after it make 11 frames, or 0.55 s, so at 90 degrees a second
    // the fan has turned 49.5 degrees.
    EXPECT_NEAR(spinner->GetTransform().LocalEulerAngles().z, 90 * 0.55f, 0.1);

    engine::Engine lonely;  // no camera at all: left alone
    auto* b = lonely.CreateObject("C")->AddComponent<SpriteBillboard>();
    b->GetTransform().SetRotation(engine::Quaternion::Euler(0, 45, 0));
    lonely.Step(kDt);
    EXPECT_NEAR(b->GetTransform().EulerAngles().y, 45, 1e-3);
}

TEST(SpriteScaler, GrowsFromZeroAfterTheDelayOnEveryEnable) {
    engine::Engine e;
    engine::GameObject* go = nullptr;
    e.Build([&] {
        go = e.CreateObject("Badge");
        auto* s = go->AddComponent<SpriteScaler>();
        s->DesiredScale = {2, 2, 2};
        s->scalingTime = 1;
        s->delay = 1;
        // A linear ease makes the scale half way through predictable.
        s->easeCurve = tween::Ease::Linear;
    });
    e.Step(kDt);
    EXPECT_EQ(go->GetTransform().LocalScale(), engine::Vector3::Zero());
    // Time here includes the first step. At 0.95 s the 1 s delay still holds the scale at zero, at
    // 1.55 s it is about 2 * 0.55 = 1.1, and at 2.55 s the growth, due to end at 2 s, is complete.
    Advance(e, 0.9f);
    EXPECT_EQ(go->GetTransform().LocalScale(), engine::Vector3::Zero());
    Advance(e, 0.6f);
    EXPECT_NEAR(go->GetTransform().LocalScale().x, 1, 0.15);
    Advance(e, 1);
    EXPECT_EQ(go->GetTransform().LocalScale(), engine::Vector3(2, 2, 2));

    go->SetActive(false);
    go->SetActive(true);
    // The reset is checked before any step: enabling itself must set zero, or the badge would show
    // at full size during the delay. The delay then runs again in full, so 0.9 s later the scale
    // is still zero.
    EXPECT_EQ(go->GetTransform().LocalScale(), engine::Vector3::Zero());
    Advance(e, 0.9f);
    EXPECT_EQ(go->GetTransform().LocalScale(), engine::Vector3::Zero());
    Advance(e, 1.5f);
    EXPECT_EQ(go->GetTransform().LocalScale(), engine::Vector3(2, 2, 2));
}

struct SheetFixture {
    engine::Engine e;
    engine::GameObject* go = nullptr;
    ui::Image* image = nullptr;
    SpriteSheetAnimation* sheet = nullptr;
    std::vector<std::shared_ptr<render::Sprite>> frames;
    explicit SheetFixture(int count) {
        auto tex = std::make_shared<render::Texture>(4, 4);
        // All frames share one texture but are separate sprites, so Shown can tell them apart by
        // pointer. A count of 0 gives an empty sheet.
        for (int i = 0; i < count; ++i) frames.push_back(render::Sprite::FromTexture(tex, "F" + std::to_string(i)));
        go = e.CreateObject("Sheet");
        image = go->AddComponent<ui::Image>();
        sheet = go->AddComponent<SpriteSheetAnimation>();
        sheet->sprites = frames;
        e.Step(kDt);
    }
    // Returns the index of the frame on the image, or -1 if it shows none of them.
    int Shown() const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (image->sprite == frames[i]) return static_cast<int>(i);
        return -1;
    }
};

TEST(SpriteSheetAnimation, FlipsFourSpritesAQuarterSecondEachAndWraps) {
    SheetFixture f(4);
    EXPECT_EQ(f.Shown(), 0);
    EXPECT_FLOAT_EQ(f.sheet->timeToChange, 0.25f);
    f.sheet->StartAnimation();
    // Flips fall every 0.25 s, and the times are picked between them: 0.2 is before the first, 0.3
    // just after it, and 1.05 follows the fourth, which wraps back to sprite 0.
    const struct {
        float at;
        int frame;
    } timeline[] = {{0.2f, 0}, {0.3f, 1}, {0.55f, 2}, {0.8f, 3}, {1.05f, 0}, {1.3f, 1}};
    float now = 0;
    for (const auto& step : timeline) {
        // The table holds times since the start, so only the difference from the previous row is
        // run.
        Advance(f.e, step.at - now);
        now = step.at;
        EXPECT_EQ(f.Shown(), step.frame) << "at " << step.at;
    }
    f.sheet->StopAnimation();
    Advance(f.e, 1);
    EXPECT_EQ(f.Shown(), 1);
}

TEST(SpriteSheetAnimation, StartingTwiceKeepsOneRoutineFromTheFirstSprite) {
    SheetFixture f(4);
    f.sheet->StartAnimation();
    Advance(f.e, 0.6f);
    ASSERT_EQ(f.Shown(), 2);
    // A copy of the old handle is kept because the next start replaces the one in the component.
    engine::RoutineHandle first = f.sheet->renderCoroutine;
    f.sheet->StartAnimation();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(f.sheet->renderCoroutine.IsRunning());
    // Restarting shows the first sprite at once, without waiting for a frame.
    EXPECT_EQ(f.Shown(), 0);
    EXPECT_EQ(f.sheet->currentSprite, 0);
    Advance(f.e, 0.3f);
    EXPECT_EQ(f.Shown(), 1);  // one step per quarter second, not two
    Advance(f.e, 0.25f);
    EXPECT_EQ(f.Shown(), 2);
}

TEST(SpriteSheetAnimation, EmptySheetEndsAtOnceWithoutTouchingTheImage) {
    SheetFixture f(0);
    f.sheet->StartAnimation();
    // With no sprites the routine finishes inside StartAnimation itself, before any frame has run.
    EXPECT_FALSE(f.sheet->renderCoroutine.IsRunning());
    Advance(f.e, 0.5f);
    EXPECT_EQ(f.image->sprite, nullptr);
}

TEST(ShadowData, SetsTheThreeGlobalShaderValues) {
    engine::Engine e;
    auto* shadow = e.CreateObject("Shadows")->AddComponent<ShadowData>();
    e.Step(kDt);
    // g is a reference to the live globals, so the later change can be read through it without
    // fetching it again.
    render::PropertyBag& g = render::RenderSystem::Install(e).ShaderGlobals();
    EXPECT_EQ(g.GetColor("_ShadowColor0"), engine::Color::Black());
    EXPECT_FLOAT_EQ(g.GetFloat("_DiffuseShadow"), 0.1f);
    EXPECT_FLOAT_EQ(g.GetFloat("_CelShadow"), 0.2f);
    shadow->celShadowIntensity = 0.5f;
    // Pushes the changed intensity to the shader globals straight away; no frame is stepped before
    // the check.
    shadow->UpdateLightValues();
    EXPECT_FLOAT_EQ(g.GetFloat("_CelShadow"), 0.5f);
}

}  // namespace
