#pragma once
// A face set of the client's resources ("Data/Expressions/Eyes/{name}", "Data/Expressions/Lips/
// {name}"): one sheet per expression state.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/ExpressionData.h"
#include "platform/engine/Result.h"

class ScriptableExpressionSet {
public:
    std::vector<ExpressionData> expressionData;

    // Reads a set from its JSON document: {"expressionData": [{"expressionState": "Blink",
    // "loop": false, "animationTime": 0.2, "spritesheetColumns": 4, "spritesheetRows": 1,
    // "expressionSpritesheet": "<texture path>", "useEyeTextures": false, "pupilTexture": "...",
    // "pupilMask": "...", "useColorVariationOnExpression": true}, ...]}. Textures are loaded by
    // path through the asset manager (a missing one is none). A non-positive animation time or
    // sheet size, or a malformed document, is refused with a clear error.
    static engine::Result<std::shared_ptr<ScriptableExpressionSet>> Parse(std::string_view json);
};
