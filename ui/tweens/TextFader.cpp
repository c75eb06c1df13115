/*
 * Gives GraphicFaderBase the object's ui::Text as its fade target.
 */
#include "ui/tweens/TextFader.h"

#include "platform/engine/GameObject.h"

void TextFader::CacheTarget() { textReference = GetGameObject().GetComponent<ui::Text>(); }
