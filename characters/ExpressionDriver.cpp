/*
 * Plays a face's sprite sheet by moving a frame value in the renderer's property block.
 * TriggerExpressionState stops the running pass and starts a new one, which sets textures and
 * colours, advances the frame until the time is used up, calls back and repeats if the expression
 * loops. The generation counter, raised by each trigger and disable, tells a pass whether it was
 * replaced while its own callback ran.
 */
#include "characters/ExpressionDriver.h"

#include "characters/ColorChangerFactory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

namespace {

std::shared_ptr<const render::Texture> Plain(render::Pixel p) { return std::make_shared<render::Texture>(1, 1, p); }

}  // namespace

void ExpressionDriver::OnInit() {
    expressionRenderer = GetGameObject().GetComponent<render::Renderer>();
    propertyBlock.emplace();
}

void ExpressionDriver::OnDisable() {
    ++generation_;
    StopRoutine(currentRoutine);
}

void ExpressionDriver::SetMaterialProperties() {
    auto* renderer = expressionRenderer.Get();
    if (!renderer || !propertyBlock || !mCurrentExpression) return;
    const ExpressionData& e = *mCurrentExpression;
    renderer->GetPropertyBlock(*propertyBlock);
    // Without a sheet the property is removed, so the previous expression's sheet does not stay on
    // the face.
    if (e.expressionSpritesheet)
        propertyBlock->SetTexture("_MainTex", e.expressionSpritesheet);
    else
        propertyBlock->Remove("_MainTex");
    propertyBlock->SetFloat("_ColumnsX", static_cast<float>(e.spritesheetColumns));
    propertyBlock->SetFloat("_RowsY", static_cast<float>(e.spritesheetRows));
    propertyBlock->SetFloat("_Frame", 0);
    // Plain one-pixel textures stand in for missing ones, for the same reason: black for the
    // pupil, white for the mask.
    propertyBlock->SetTexture("_PupilTex", e.pupilTexture ? e.pupilTexture : Plain({0, 0, 0, 255}));
    propertyBlock->SetTexture("_MaskTex", e.pupilMask ? e.pupilMask : Plain({255, 255, 255, 255}));
    renderer->SetPropertyBlock(*propertyBlock);
}

void ExpressionDriver::SetMaterialVariation(const DataCosmetic* data) {
    // The first entry is remembered; null or empty data keeps the last one, which lets Pass
    // reapply the colour with nullptr.
    if (data && !data->variation.empty()) mCurrentVariation = data->variation.front();
    if (!mCurrentExpression) return;
    auto* colors = ColorChangerFactory::Instance();
    if (!colors || !propertyBlock) return;
    if (mCurrentExpression->useColorVariationOnExpression && mCurrentVariation)
        colors->SetRendererColor(expressionRenderer.Get(), &*propertyBlock, &*mCurrentVariation);
    else
        colors->SetRendererColorToDefault(expressionRenderer.Get(), &*propertyBlock, 1);
}

void ExpressionDriver::PlayExpressionAnim(float animPercentage) {
    auto* renderer = expressionRenderer.Get();
    if (!renderer || !propertyBlock || !mCurrentExpression) return;
    // animPercentage is the share of time left, from 1 down toward 0. A sheet of 2 rows and 4
    // columns has 8 cells, so 0.75 left gives frame 2.
    const int cells = mCurrentExpression->spritesheetRows * mCurrentExpression->spritesheetColumns;
    // In place: what a get, change and set would leave, without copying the block every frame.
    renderer->PropertyBlock().SetFloat("_Frame", (1.0f - animPercentage) * static_cast<float>(cells));
}

void ExpressionDriver::TriggerExpressionState(Callback callback) {
    ++generation_;
    StopRoutine(currentRoutine);
    // On an inactive object or disabled component the old pass stays stopped, no new one starts
    // and the callback is not called.
    if (!GetGameObject().ActiveInHierarchy() || !Enabled()) return;
    currentRoutine = StartRoutine(Pass(std::move(callback), generation_));
}

engine::Routine ExpressionDriver::Pass(Callback callback, unsigned generation) {
    for (;;) {
        // Fetches the renderer and block again if either is missing, as when a trigger comes
        // before OnInit.
        if (!expressionRenderer || !propertyBlock) OnInit();
        if (!mCurrentExpression) co_return;
        SetMaterialProperties();
        SetMaterialVariation(nullptr);
        const float total = mCurrentExpression->animationTime;
        float t = total;
        // With a time of 1 and frames of 0.25 s this draws at 1, 0.75, 0.5 and 0.25. Zero is not
        // drawn, so the frame stays below the cell count.
        while (t > 0) {
            PlayExpressionAnim(t / total);
            t -= engine::Time::Current().DeltaTime();
            co_await engine::NextFrame{};
        }
        // Read before the callback, which may change the current expression.
        const bool loop = mCurrentExpression->loop;
        if (callback) {
            // Moved out and cleared, so a looping expression calls back after its first pass only.
            Callback run = std::move(callback);
            callback = nullptr;
            run();
            if (generation != generation_) co_return;  // the callback played something else
        }
        if (!loop) co_return;
    }
}
