#pragma once
// One sprite sheet of a face set: the state it shows and how it plays.
#include <memory>

#include "characters/ExpressionState.h"
#include "platform/render/Texture.h"

struct ExpressionData {
    ExpressionState expressionState = ExpressionState::Neutral;
    bool loop = false;
    float animationTime = 1.0f;  // seconds per pass; positive
    int spritesheetColumns = 1;
    int spritesheetRows = 1;
    std::shared_ptr<const render::Texture> expressionSpritesheet;
    bool useEyeTextures = false;
    std::shared_ptr<const render::Texture> pupilTexture;
    std::shared_ptr<const render::Texture> pupilMask;
    bool useColorVariationOnExpression = false;
};
