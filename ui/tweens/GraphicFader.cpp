/*
 * Gives GraphicFaderBase the object's ui::Graphic as its fade target.
 */
#include "ui/tweens/GraphicFader.h"

#include "platform/engine/GameObject.h"

void GraphicFader::CacheTarget() { graficReference = GetGameObject().GetComponent<ui::Graphic>(); }
