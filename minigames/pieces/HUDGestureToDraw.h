#pragma once
// One spell shape the gesture repair can ask for.
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

struct HUDGestureToDraw {
    std::string name;  // the class the recogniser must return
    std::shared_ptr<render::Sprite> shape;
    std::shared_ptr<render::Texture> shapeUV;
    std::shared_ptr<render::Sprite> shapeBackground;
};
