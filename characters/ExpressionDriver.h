#pragma once
// Plays one face sheet on the renderer of its object: the sheet's textures and size, then
// "_Frame" rising from 0 towards rows x columns over the sheet's time, once or in a loop.
#include <functional>
#include <optional>

#include "characters/ExpressionData.h"
#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticVariation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Material.h"

namespace render {
class Renderer;
}

class ExpressionDriver : public engine::Component {
public:
    using Callback = std::function<void()>;

    std::optional<ExpressionData> mCurrentExpression;
    engine::Ref<render::Renderer> expressionRenderer;
    std::optional<render::MaterialPropertyBlock> propertyBlock;
    std::optional<DataCosmeticVariation> mCurrentVariation;
    engine::RoutineHandle currentRoutine;

    bool HasExpressionData() const { return mCurrentExpression.has_value(); }
    const ExpressionData* GetCurrentExpression() const { return mCurrentExpression ? &*mCurrentExpression : nullptr; }
    void SetExpressionData(const ExpressionData& expressionData) { mCurrentExpression = expressionData; }

    // Takes the renderer of its own object and makes the property block.
    void OnInit();
    // Plays the current sheet; a running pass stops first and its callback is dropped. The
    // callback runs once, after the first pass.
    void TriggerExpressionState(Callback callback = {});
    void SetMaterialProperties();
    // Remembers the record's first variation; then colour layer 1 gets it when the sheet asks for
    // it, or goes neutral.
    void SetMaterialVariation(const DataCosmetic* data);
    void PlayExpressionAnim(float animPercentage);

protected:
    void OnCreate() override { OnInit(); }
    void OnDisable() override;

private:
    engine::Routine Pass(Callback callback, unsigned generation);
    unsigned generation_ = 0;
};
