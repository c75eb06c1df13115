/*
 * Checks the characters' colours and faces in two ways: by the shader properties that end up on a
 * renderer, and by the pixels of a drawn frame. The colour test hands variations to
 * ColorChangerFactory and reads the layers back through EffectiveProperties. The Face fixture
 * wires an eye and a mouth driver to one ExpressionStateMachine and moves time in small engine
 * steps, so sheets, follow-ups and blinks can be followed frame by frame. The FacePixels tests
 * place a camera so that world units map to known pixels, then compare single pixels or the share
 * of a region. Each test builds its own engine, and a state has to be triggered or waited for
 * before it is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterBody.h"
#include "characters/CharacterTemplates.h"
#include "characters/ColorChangerFactory.h"
#include "characters/ExpressionDriver.h"
#include "characters/ExpressionStateMachine.h"
#include "characters/HumanoidCharacterEquipment.h"
#include "characters/ScriptableExpressionSet.h"
#include "core/assets/AssetManager.h"
#include "core/data/DataService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/TemplateBody.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"

namespace {

// The default deviation of ones multiplies each channel by 1, so a test that passes only values
// expects {1, 1, 1, 0} back.
DataCosmeticVariation Variation(std::vector<float> values, engine::Vector3 deviation = {1, 1, 1}) {
    DataCosmeticVariation v;
    v.values = std::move(values);
    v.rgbDeviation = deviation;
    return v;
}

// One colour layer as read back from a renderer. The deviation has four components because the
// property is a Vector4; a variation supplies three, and the tests expect 0 in the fourth.
struct LayerValues {
    float hue, saturation, value, contrast, brightness;
    render::Vector4 deviation;
};

// Builds the property names from the layer's name: "1" gives "_Layer1Hue", "Color" gives
// "_LayerColorHue". The fallbacks of -99 and -9 match no value expected in these tests, so a
// property that was never written fails instead of passing for a neutral 0.
LayerValues Read(const render::Renderer& r, const std::string& layer) {
    auto p = r.EffectiveProperties();
    auto f = [&](const char* n) { return p.GetFloat("_Layer" + layer + n, -99); };
    return {f("Hue"),      f("Saturation"), f("Value"),
            f("Contrast"), f("Brightness"), p.GetVector("_Layer" + layer + "RGBDeviation", {-9, -9, -9, -9})};
}

// Uses EXPECT rather than ASSERT, so one run reports each of the six values that differs, and the
// trace tells which layer they belong to.
void ExpectLayer(const render::Renderer& r, const std::string& layer, LayerValues want) {
    SCOPED_TRACE("layer " + layer);
    LayerValues got = Read(r, layer);
    EXPECT_FLOAT_EQ(got.hue, want.hue);
    EXPECT_FLOAT_EQ(got.saturation, want.saturation);
    EXPECT_FLOAT_EQ(got.value, want.value);
    EXPECT_FLOAT_EQ(got.contrast, want.contrast);
    EXPECT_FLOAT_EQ(got.brightness, want.brightness);
    EXPECT_EQ(got.deviation, want.deviation);
}

// What a reset layer must read: shifts of 0 and a deviation that multiplies by 1. The zeros differ
// from Read's fallbacks, so a reset has to write the values, not just drop them.
const LayerValues kNeutral{0, 0, 0, 0, 0, {1, 1, 1, 0}};

TEST(ColorChangerFactory, LayersFromVariations) {
    engine::Engine e;
    auto* r = e.CreateObject("Hat")->AddComponent<render::SkinnedMeshRenderer>();
    auto* colors = ColorChangerFactory::Instance();
    render::MaterialPropertyBlock block;

    // Values of length 3 give Hue, Saturation, Value and 0 for the rest.
    auto three = Variation({0.1f, 0.2f, 0.3f}, {0.5f, 0.6f, 0.7f});
    colors->SetRendererColor(r, &block, &three);
    ExpectLayer(*r, "1", {0.1f, 0.2f, 0.3f, 0, 0, {0.5f, 0.6f, 0.7f, 0}});

    // A null single variation leaves the layer; the default resets it.
    colors->SetRendererColor(r, &block, static_cast<const DataCosmeticVariation*>(nullptr));
    // The cast in the call above picks the overload: a bare nullptr would fit both the single
    // variation and the list.
    ExpectLayer(*r, "1", {0.1f, 0.2f, 0.3f, 0, 0, {0.5f, 0.6f, 0.7f, 0}});
    colors->SetRendererColorToDefault(r, &block, 1);
    ExpectLayer(*r, "1", kNeutral);

    // The list form: one entry goes to layer 1, layers 2 and 3 neutral; other values are kept.
    render::MaterialPropertyBlock outline;
    // Starts from what the renderer already holds, so writing the block back adds "_Extrusion" to
    // the layer values. The list call below is handed the other block, which this test never gives
    // "_Extrusion", so the last check covers a value that came from elsewhere.
    r->GetPropertyBlock(outline);
    outline.SetFloat("_Extrusion", 0.025f);
    r->SetPropertyBlock(outline);
    // Six values for five slots: 1 to 5 land in hue, saturation, value, contrast and brightness,
    // and the 6 appears in none of them.
    std::vector<DataCosmeticVariation> one{Variation({1, 2, 3, 4, 5, 6})};
    colors->SetRendererColor(r, &block, &one);
    ExpectLayer(*r, "1", {1, 2, 3, 4, 5, {1, 1, 1, 0}});
    ExpectLayer(*r, "2", kNeutral);
    ExpectLayer(*r, "3", kNeutral);
    EXPECT_FLOAT_EQ(r->EffectiveProperties().GetFloat("_Extrusion"), 0.025f) << "earlier values are kept";

    // A null list changes nothing; an empty list resets all three.
    colors->SetRendererColor(r, &block, static_cast<const std::vector<DataCosmeticVariation>*>(nullptr));
    ExpectLayer(*r, "1", {1, 2, 3, 4, 5, {1, 1, 1, 0}});
    std::vector<DataCosmeticVariation> none;
    colors->SetRendererColor(r, &block, &none);
    ExpectLayer(*r, "1", kNeutral);

    // A named layer.
    auto skin = Variation({0.4f}, {0.9f, 0.8f, 0.7f});
    colors->SetRendererColorCustomLayer("Color", r, &block, &skin);
    ExpectLayer(*r, "Color", {0.4f, 0, 0, 0, 0, {0.9f, 0.8f, 0.7f, 0}});

    // Nothing without a renderer or a block.
    colors->SetRendererColor(nullptr, &block, &skin);
    // Neither this call nor the one before it is followed by an expectation: they pass by
    // returning without a crash.
    colors->SetRendererColor(r, nullptr, &skin);
}

// A face on two stand-in renderers with one set for eyes and mouth.
struct Face : ::testing::Test {
    // A fixed seed makes draws from the engine's random source repeat from run to run.
    engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.randomSeed = 5;
        return c;
    }
    // Config touches no member, so it can be called while the fixture is still being constructed.
    engine::Engine e{Config()};
    ExpressionStateMachine* face = nullptr;
    ExpressionDriver* eyes = nullptr;
    ExpressionDriver* mouth = nullptr;

    // Fills in only the layout and the timing. No texture is set, which is why the tests see the
    // plain black pupil and plain white mask. The time covers one pass over all cells: 4 columns
    // by 2 rows in 0.5 s is 8 cells at 16 a second.
    static ExpressionData Sheet(ExpressionState state, float time, int columns, int rows, bool loop = false) {
        ExpressionData d;
        d.expressionState = state;
        d.animationTime = time;
        d.spritesheetColumns = columns;
        d.spritesheetRows = rows;
        d.loop = loop;
        return d;
    }

    // Each object gets its renderer before its driver, and one step runs before the drivers and
    // sets are handed to the state machine, so the components have been through a frame by then.
    // Both parts share one set, so any state listed in it can be shown by eyes and mouth alike.
    void SetUp() override {
        auto set = std::make_shared<ScriptableExpressionSet>();
        using S = ExpressionState;
        // Only Neutral and Ghost loop; the others play once. The blink's 0.1 s is part of the gap
        // limits in the blink timing test, so changing it here means changing them too.
        set->expressionData = {Sheet(S::Blink, 0.1f, 2, 1),    Sheet(S::Neutral, 1, 1, 1, true),
                               Sheet(S::Happy, 0.5f, 4, 2),    Sheet(S::Sad, 0.5f, 4, 2),
                               Sheet(S::Ghost, 1, 2, 2, true), Sheet(S::Surprised, 0.3f, 3, 1)};
        auto* root = e.CreateObject("Body");
        auto* eyeObject = engine::GameObject::Create("eyes", &root->GetTransform());
        eyeObject->AddComponent<render::SkinnedMeshRenderer>();
        eyes = eyeObject->AddComponent<ExpressionDriver>();
        auto* mouthObject = engine::GameObject::Create("mouth", &root->GetTransform());
        mouthObject->AddComponent<render::SkinnedMeshRenderer>();
        mouth = mouthObject->AddComponent<ExpressionDriver>();
        face = root->AddComponent<ExpressionStateMachine>();
        e.Step(0.02f);
        face->SetEyeExpressionDriver(eyes);
        face->SetMouthExpressionDriver(mouth);
        face->SetEyesExpressionSet(set);
        face->SetMouthExpressionSet(set);
    }
    // Reads the state from the sheet the driver holds, not from the state machine, and gives None
    // when there is no sheet, since the current expression may only be looked into when there is
    // one.
    static ExpressionState Showing(ExpressionDriver* d) {
        return d->HasExpressionData() ? d->GetCurrentExpression()->expressionState : ExpressionState::None;
    }
    // Gives -1 when no frame was written, which keeps that apart from frame 0. The value is a
    // float and moves through fractions between cells.
    static float Frame(ExpressionDriver* d) {
        return d->expressionRenderer->EffectiveProperties().GetFloat("_Frame", -1);
    }
    // Steps until the eyes show the state, at most seconds.
    bool StepUntilEyes(ExpressionState s, float seconds) {
        // Looks before it steps, so a state that already shows returns at once and no time passes.
        for (float t = 0; t < seconds; t += 0.02f) {
            if (Showing(eyes) == s) return true;
            e.Step(0.02f);
        }
        // The state may have come up on the last step, after the loop's own check.
        return Showing(eyes) == s;
    }
};

TEST_F(Face, ASheetWritesItsPropertiesAndRunsItsFrames) {
    face->SetBlinkingState(false);
    face->TriggerMouthBehaviour(ExpressionState::Happy, false, ExpressionState::None);
    auto p = mouth->expressionRenderer->EffectiveProperties();
    EXPECT_EQ(p.GetFloat("_ColumnsX"), 4);
    EXPECT_EQ(p.GetFloat("_RowsY"), 2);
    EXPECT_EQ(p.GetFloat("_Frame", -1), 0) << "frame 0 on the first frame";
    ASSERT_NE(p.GetTexture("_PupilTex"), nullptr);
    EXPECT_EQ(p.GetTexture("_PupilTex")->At(0, 0), (render::Pixel{0, 0, 0, 255})) << "plain black without pupil";
    EXPECT_EQ(p.GetTexture("_MaskTex")->At(0, 0), (render::Pixel{255, 255, 255, 255})) << "plain white without mask";
    // At an even pace 8 cells in 0.5 s make 0.32 of a cell per step, so 20 steps, or 0.4 s, reach
    // about 6.4: above the 6 asked for at the end and still below 8. The loop leaves early if the
    // mouth moves on to another state, so only frames of this sheet are compared.
    float last = 0;
    for (int i = 0; i < 20; ++i) {
        e.Step(0.02f);
        if (Showing(mouth) != ExpressionState::Happy) break;
        float f = Frame(mouth);
        EXPECT_GE(f, last);
        EXPECT_LT(f, 8.0f);
        last = f;
    }
    EXPECT_GT(last, 6.0f) << "rising towards rows x columns over 0.5 s";
}

// The frame goes into the renderer's block as it is: values others set there in between stay.
TEST_F(Face, TheFrameKeepsWhatOthersSetOnTheBlock) {
    face->SetBlinkingState(false);
    face->TriggerMouthBehaviour(ExpressionState::Happy, false, ExpressionState::None);
    e.Step(0.02f);
    const float before = Frame(mouth);
    mouth->expressionRenderer->PropertyBlock().SetFloat("_Alpha", 0.3f);
    // A driver that wrote its whole set of sheet values on each frame would bring this one back;
    // the check on "_Frame" below shows that the step did write to the block.
    mouth->expressionRenderer->PropertyBlock().Remove("_ColumnsX");
    e.Step(0.02f);
    const auto p = mouth->expressionRenderer->EffectiveProperties();
    EXPECT_GT(p.GetFloat("_Frame", -1), before);
    EXPECT_FLOAT_EQ(p.GetFloat("_Alpha", 1), 0.3f);
    EXPECT_FALSE(p.HasProperty("_ColumnsX")) << "a removed value is not brought back";
}

TEST_F(Face, ExpressionsFollowUpsAndBlinking) {
    using S = ExpressionState;
    struct Case {
        const char* name;
        S mouth, eyes;
        bool blinking;
        S eyesNow;  // right after the call
        S previousEyeState;
        S eyesAfterBlink;  // None: no blink comes
    };
    const Case cases[] = {
        {"equal states: the eyes follow the mouth", S::Happy, S::Happy, true, S::Happy, S::Happy, S::Happy},
        {"other eyes last until the next blink", S::Happy, S::Sad, true, S::Sad, S::Neutral, S::Neutral},
        {"the ghost look stops blinking", S::Ghost, S::Ghost, false, S::Ghost, S::Ghost, S::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one face, so this clears what the case before left. Without it the
        // second case would start from the Happy of the first, and its expected Neutral would say
        // nothing.
        face->previousEyeState = S::Neutral;
        // With Happy for both parts the eyes' state is also remembered in previousEyeState, and
        // the eyes return to it after a blink. With Sad eyes under a Happy mouth the remembered
        // state stays Neutral, so the first blink ends the Sad look.
        face->TriggerExpression(c.mouth, c.eyes, c.blinking);
        EXPECT_EQ(Showing(mouth), c.mouth);
        EXPECT_EQ(Showing(eyes), c.eyesNow);
        EXPECT_EQ(face->previousEyeState, c.previousEyeState);
        EXPECT_EQ(face->canBlink, c.blinking);
        if (c.eyesAfterBlink == S::None) {
            e.StepFrames(200, 0.02f);  // 4 s, twice the longest blink delay
            EXPECT_EQ(Showing(eyes), c.eyesNow) << "no blink while blinking is off";
            continue;
        }
        ASSERT_TRUE(StepUntilEyes(S::Blink, 4)) << "a blink within the longest delay";
        ASSERT_TRUE(StepUntilEyes(c.eyesAfterBlink, 1));
        EXPECT_FALSE(face->blinking);
        // Only bounded by 0 from below, because the countdown may already have run a little when
        // the state is seen. After SetBlinkingState(true) below no step intervenes, so there the
        // full 0.2 can be asked for.
        EXPECT_GE(face->timeUntilNextBlink, 0.0f);
        EXPECT_LE(face->timeUntilNextBlink, 2.0f);
    }
    // The ghost case left blinking off, so this also checks that it can be started again.
    face->SetBlinkingState(true);
    EXPECT_GE(face->timeUntilNextBlink, 0.2f) << "a fresh random delay";
    EXPECT_LE(face->timeUntilNextBlink, 2.0f);
    EXPECT_TRUE(StepUntilEyes(S::Blink, 4));
}

TEST_F(Face, BlinksComeBetweenTheShortestAndLongestDelayOnTheEngineClock) {
    // The blink delay is drawn from [0.2, 2] s; over 20 s of frames every gap lies in that span.
    std::vector<float> starts;
    bool wasBlinking = false;
    for (float t = 0; t < 20; t += 0.01f) {
        e.Step(0.01f);
        const bool now = Showing(eyes) == ExpressionState::Blink;
        // Counts only the frame on which a blink begins; a blink of 0.1 s covers about ten of
        // these steps.
        if (now && !wasBlinking) starts.push_back(t);
        wasBlinking = now;
    }
    // Even with the longest delay each time, a blink starts about every 2.1 s, which makes nine in
    // 20 s, so eight leaves some room.
    ASSERT_GE(starts.size(), 8u);
    for (size_t i = 1; i < starts.size(); ++i) {
        // A gap runs from start to start, so it holds the blink itself plus the delay. The limits
        // of 0.27 and 2.15 s add a few steps of 0.01 s as slack on either side.
        const float gap = starts[i] - starts[i - 1];
        EXPECT_GE(gap, 0.2f + 0.1f - 0.03f) << "blink sheet of 0.1 s, then at least 0.2 s";
        EXPECT_LE(gap, 2.0f + 0.1f + 0.05f);
    }
}

TEST_F(Face, AOneShotEyeStateFallsBackToItsFollowUp) {
    // With blinking off, a change of the eyes to Neutral can only come from the follow-up and not
    // from the end of a blink.
    face->SetBlinkingState(false);
    face->TriggerEyeBehaviour(ExpressionState::Surprised, ExpressionState::Neutral);
    EXPECT_EQ(Showing(eyes), ExpressionState::Surprised);
    EXPECT_TRUE(StepUntilEyes(ExpressionState::Neutral, 1)) << "after one pass of 0.3 s";
}

TEST_F(Face, EyeColourFollowsTheSheetFlag) {
    DataCosmetic coloured;
    coloured.variation = {Variation({0.3f})};
    face->SetBlinkingState(false);
    eyes->SetMaterialVariation(&coloured);
    ExpectLayer(*eyes->expressionRenderer, "1", kNeutral);  // the sheet does not ask for colour
    ExpressionData tinted = Sheet(ExpressionState::Happy, 0.5f, 1, 1);
    tinted.useColorVariationOnExpression = true;
    eyes->SetExpressionData(tinted);
    // No cosmetic is passed this time, yet the hue of 0.3 is expected: null keeps the variation
    // given earlier, and the call applies it now that the sheet asks for colour.
    eyes->SetMaterialVariation(nullptr);
    ExpectLayer(*eyes->expressionRenderer, "1", {0.3f, 0, 0, 0, 0, {1, 1, 1, 0}});
}

}  // namespace

namespace {

// A face sheet drawn in the world: the current cell, and the pupil layer, kept by its mask,
// showing through the cell's transparent texels.
TEST(FacePixels, PupilLayerShowsThroughTheSheetWhereItsMaskIsSet) {
    constexpr render::Pixel kGrey{128, 128, 128, 255}, kBlue{0, 0, 255, 255}, kRed{255, 0, 0, 255},
        kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};
    // Two cells of 4x4: the first a blue ring around a transparent 2x2 hole, the second green.
    auto sheet = std::make_shared<render::Texture>(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // The hole's texels are never set and so stay as a new texture starts out, which the
            // expected pixels rely on being transparent.
            const bool hole = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            if (x >= 4)
                sheet->Set(x, y, kGreen);
            else if (!hole)
                sheet->Set(x, y, kBlue);
        }
    auto red = std::make_shared<render::Texture>(2, 2, kRed);
    // White keeps the pupil and black drops it. Two texels span the whole face, so the mask splits
    // it down the middle, right through the hole.
    auto leftOnly = std::make_shared<render::Texture>(2, 1);
    leftOnly->Set(0, 0, kWhite);
    leftOnly->Set(1, 0, kBlack);
    struct Case {
        const char* what;
        std::shared_ptr<render::Texture> pupil, mask;
        float frame;  // < 0: as the driver leaves it
        render::Pixel ring, holeLeft, holeRight;
    };
    // With the mask, the right of the hole is covered by neither sheet nor pupil, so the grey
    // background shows. The second cell has no hole, so the red pupil shows nowhere.
    const Case cases[] = {
        {"no pupil and no mask: plain black pupil", nullptr, nullptr, -1, kBlue, kBlack, kBlack},
        {"a pupil and no mask: the whole pupil", red, nullptr, -1, kBlue, kRed, kRed},
        {"a pupil kept on the left by its mask", red, leftOnly, -1, kBlue, kRed, kGrey},
        {"the second cell", red, nullptr, 1, kGreen, kGreen, kGreen},
    };
    // The face 40x40 pixels around (100, 50) of a 200x100 screen, on grey.
    auto build = [&](engine::Engine& e, std::shared_ptr<render::Texture> pupil, std::shared_ptr<render::Texture> mask) {
        testsupport::InstallUi(e, 200, 100);
        auto* camObj = e.CreateObject("Main Camera");
        camObj->GetTransform().SetPosition({0, 10, 0});
        camObj->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        auto* cam = camObj->AddComponent<render::Camera>();
        cam->orthographicSize = 5;  // 10 pixels a unit
        cam->backgroundColor = {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
        auto* eyesObject = e.CreateObject("eyes");
        auto* renderer = eyesObject->AddComponent<render::SkinnedMeshRenderer>();
        renderer->sharedMesh = std::make_shared<render::Mesh>();
        // Four units at 10 pixels each cover columns 80 to 120, so one texel of a 4x4 cell is 10
        // pixels wide: column 85 falls in the ring, 95 and 105 in the left and right of the hole,
        // and 60 beside the face.
        renderer->sharedMesh->bounds = {{0, 0, 0}, {4, 4, 4}};
        auto* driver = eyesObject->AddComponent<ExpressionDriver>();
        e.Step(0.02f);
        ExpressionData data;
        // Two cells over 1000 s advance by 0.002 a second, so the sheet stays in its first cell
        // however a few frames fall.
        data.animationTime = 1000;
        data.spritesheetColumns = 2;
        data.expressionSpritesheet = sheet;
        data.pupilTexture = std::move(pupil);
        data.pupilMask = std::move(mask);
        driver->SetExpressionData(data);
        driver->TriggerExpressionState();
        return renderer;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine e;
        auto* renderer = build(e, c.pupil, c.mask);
        if (c.frame >= 0) {
            // Taken from the renderer first, so that the sheet and pupil the driver wrote stay in
            // place and only the frame changes. It is written after build has triggered the
            // driver, which would otherwise set its own frame.
            render::MaterialPropertyBlock block;
            renderer->GetPropertyBlock(block);
            block.SetFloat("_Frame", c.frame);
            renderer->SetPropertyBlock(block);
        }
        const render::Texture& frame = testsupport::Frame(e);
        EXPECT_TRUE(testsupport::Near(frame.AtScreen(85, 50), c.ring)) << "ring";
        EXPECT_TRUE(testsupport::Near(frame.AtScreen(95, 50), c.holeLeft)) << "hole, left";
        EXPECT_TRUE(testsupport::Near(frame.AtScreen(105, 50), c.holeRight)) << "hole, right";
        EXPECT_TRUE(testsupport::Near(frame.AtScreen(60, 50), kGrey)) << "beside the face";
    }
    // A pupil whose pixels change shows the change in the next frame.
    engine::Engine e;
    auto pupil = std::make_shared<render::Texture>(2, 2, kRed);
    build(e, pupil, nullptr);
    EXPECT_TRUE(testsupport::Near(testsupport::Frame(e).AtScreen(95, 50), kRed));
    // Changes the pixels of the same texture object and gives the driver no new data, so a copy
    // kept from the first frame would still show red.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) pupil->Set(x, y, kGreen);
    e.Step(0.02f);
    EXPECT_TRUE(testsupport::Near(testsupport::Frame(e).AtScreen(95, 50), kGreen)) << "the new pupil";
}

// The packaged face of a body in its starting look, seen from the front: open eyes show their
// whites; a blink of the face's own countdown closes them, and the next open look returns.
TEST(FacePixels, ThePackagedEyesCloseOnABlink) {
    engine::Engine e;
    testsupport::InstallUi(e, 200, 200);
    // The templates are registered and the game data loaded before the body is set up, and the
    // gender is chosen before CurrentBody is asked for.
    CharacterTemplates::Register(e);
    auto* data = DataService::Instance();
    data->FetchGameData();
    ASSERT_TRUE(data->IsDataLoaded());
    auto* body = e.CreateObject("CharacterBody")->AddComponent<CharacterBody>();
    body->Init();
    body->SetGendre(DataCosmeticGender::Male, true, false);
    auto* humanoid = dynamic_cast<HumanoidCharacterEquipment*>(body->CurrentBody());
    ASSERT_NE(humanoid, nullptr);
    auto* face = humanoid->GetGameObject().GetComponent<ExpressionStateMachine>();
    ASSERT_NE(face, nullptr);
    e.Step(1.0f / 60);
    ExpressionDriver* eyes = face->GetEyeExpressionDriver();
    ASSERT_NE(eyes, nullptr);
    const engine::Vector3 at = humanoid->eyesSkinRenderer->WorldBounds().center;
    auto* camObj = e.CreateObject("Main Camera");
    camObj->GetTransform().SetPosition({at.x, at.y, at.z + 5});
    // The camera stands 5 units out along +Z and is turned half round to look back at the face.
    camObj->GetTransform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    auto* cam = camObj->AddComponent<render::Camera>();
    // Half the view's height, so 0.6 units fill 200 pixels and one pixel is 0.003 units. The
    // mouth's row below is worked out from this number.
    cam->orthographicSize = 0.3f;
    cam->backgroundColor = {0.2f, 0.2f, 0.3f, 1};
    auto showing = [&] {
        return eyes->HasExpressionData() ? eyes->GetCurrentExpression()->expressionState : ExpressionState::None;
    };
    auto cell = [&] { return eyes->expressionRenderer->EffectiveProperties().GetFloat("_Frame", -1); };
    // Checks before each step and gives up after 600 steps, which is 10 s, several times the
    // longest blink delay. The result is the condition's final value, so callers can assert on it.
    auto stepUntil = [&](auto done) {
        for (int i = 0; i < 600 && !done(); ++i) e.Step(1.0f / 60);
        return done();
    };
    // The whites of the eyes in the strip around the eyes' centre (the screen's centre).
    constexpr render::Pixel kWhite{255, 255, 255, 255};
    auto whites = [&](const char* png) {
        // The strip is 90 by 40 pixels, centred on the eyes at (100, 100).
        return testsupport::ShareOf(testsupport::Frame(e, png), {55, 80, 145, 120}, kWhite, 8);
    };
    ASSERT_TRUE(stepUntil([&] { return showing() == ExpressionState::Neutral; }));
    ASSERT_NE(eyes->GetCurrentExpression()->expressionSpritesheet, nullptr) << "the packaged set has a neutral sheet";
    const float open = whites(testsupport::BuildScreenshotPath("face-eyes-open.png").c_str());
    EXPECT_GT(open, 0.05f) << "open eyes show their whites";
    // The middle cells of the blink sheet are the shut eyes.
    ASSERT_TRUE(stepUntil([&] { return showing() == ExpressionState::Blink && cell() >= 1 && cell() < 3; }));
    const float shut = whites(testsupport::BuildScreenshotPath("face-eyes-blink.png").c_str());
    EXPECT_LT(shut, 0.02f) << "shut eyes show no white";
    ASSERT_TRUE(stepUntil([&] { return showing() == ExpressionState::Neutral; }));
    EXPECT_NEAR(whites(""), open, 0.02f) << "open again after the blink";
    // The lips show their own expressions through the worn mouth piece: a laugh opens the mouth.
    const engine::Vector3 lips = humanoid->lipsSkinRenderer->WorldBounds().center;
    // Rows count upward, so lips below the eyes give a smaller row: 0.09 units lower is about 30
    // pixels, which puts the mouth near row 70.
    const int mouthY = 100 + static_cast<int>((lips.y - at.y) / 0.003f);  // 1/0.003 pixels a unit
    const testsupport::ScreenRegion mouth{75, mouthY - 10, 125, mouthY + 10};
    constexpr render::Pixel kInside{0x5a, 0x1a, 0x2a, 255};  // the open mouth's dark inside
    // The region holds about 1000 pixels, so a closed mouth may have around 5 of the dark colour,
    // while the laugh below needs more than about 15.
    EXPECT_LT(testsupport::ShareOf(testsupport::Frame(e), mouth, kInside, 16), 0.005f) << "a closed mouth";
    face->TriggerExpression(ExpressionState::Laughing, ExpressionState::Laughing, true);
    // cell() reads the eyes' sheet, so the wait follows the eyes although the mouth is what gets
    // judged; the same call started both.
    ASSERT_TRUE(stepUntil([&] { return cell() >= 2; }));
    EXPECT_GT(testsupport::ShareOf(testsupport::Frame(e, testsupport::BuildScreenshotPath("face-laughing.png")), mouth,
                                   kInside, 16),
              0.015f)
        << "an open, laughing mouth";
}

// In a round the camera draws the mouth about ten pixels across, and sheets are sampled texel by
// texel: every cell of every packaged mouth still shows, wherever the mouth falls between pixels.
TEST(FacePixels, EveryPackagedMouthShowsAtTheRoundsZoom) {
    engine::Engine e;
    testsupport::InstallUi(e, 64, 64);
    const auto [body, humanoid] = testsupport::TemplateMaleBody(e);
    ASSERT_NE(humanoid, nullptr);
    render::SkinnedMeshRenderer* lips = humanoid->lipsSkinRenderer.Get();
    ASSERT_NE(lips, nullptr);
    // The mouth alone, its sheet set by hand.
    for (auto* r : humanoid->GetGameObject().GetComponentsInChildren<render::Renderer>(true))
        if (r != lips) r->SetEnabled(false);
    // The drivers and the state machine are switched off so that neither replaces the sheet and
    // frame written by hand below.
    for (auto* d : humanoid->GetGameObject().GetComponentsInChildren<ExpressionDriver>(true)) d->SetEnabled(false);
    humanoid->GetGameObject().GetComponent<ExpressionStateMachine>()->SetEnabled(false);
    // Scales the view to the mouth's own width: if that were 0.05 units, this gives 200 pixels a
    // unit, and half the 64 pixel screen is 32 / 200 = 0.16 units for the camera.
    const float pixelsPerUnit = 10 / lips->LocalBounds().size.x;
    const engine::Vector3 at = lips->WorldBounds().center;
    auto* camObj = e.CreateObject("Main Camera");
    camObj->GetTransform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    auto* cam = camObj->AddComponent<render::Camera>();
    cam->orthographicSize = 32 / pixelsPerUnit;
    cam->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    constexpr render::Pixel kGrey{128, 128, 128, 255};

    auto* assets = AssetManager::Instance();
    ASSERT_NE(assets, nullptr);
    auto set = assets->GetAsset<ScriptableExpressionSet>("Data/Expressions/Lips/LipsNatural");
    ASSERT_TRUE(set && !set->expressionData.empty());
    for (const ExpressionData& x : set->expressionData) {
        ASSERT_NE(x.expressionSpritesheet, nullptr) << static_cast<int>(x.expressionState);
        const int cells = x.spritesheetColumns * x.spritesheetRows;
        for (int cell = 0; cell < cells; ++cell) {
            render::MaterialPropertyBlock block;
            // Keeps whatever else is on the lips' block and replaces only the sheet, its layout
            // and the cell.
            lips->GetPropertyBlock(block);
            block.SetTexture("_MainTex", x.expressionSpritesheet);
            block.SetFloat("_ColumnsX", static_cast<float>(x.spritesheetColumns));
            block.SetFloat("_RowsY", static_cast<float>(x.spritesheetRows));
            block.SetFloat("_Frame", static_cast<float>(cell));
            lips->SetPropertyBlock(block);
            // Moves the camera by fifths of a pixel on both axes, so the texels picked by the
            // pixel centres change while the mouth stays in view.
            for (const float shift : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}) {
                SCOPED_TRACE("state " + std::to_string(static_cast<int>(x.expressionState)) + " cell " +
                             std::to_string(cell) + " shifted " + std::to_string(shift) + " px");
                camObj->GetTransform().SetPosition(
                    {at.x + shift / pixelsPerUnit, at.y + shift / pixelsPerUnit, at.z + 5});
                const render::Texture& frame = testsupport::Frame(e);
                // Counts pixels that differ from the background by more than the tolerance of 6.
                // Two are enough, because a nearly closed mouth can be a very thin line at this
                // size.
                int drawn = 0;
                for (int y = 0; y < 64; ++y)
                    for (int xx = 0; xx < 64; ++xx) drawn += testsupport::Near(frame.AtScreen(xx, y), kGrey, 6) ? 0 : 1;
                EXPECT_GE(drawn, 2) << "the mouth shows";
            }
        }
    }
}

}  // namespace
