#pragma once
// An ingredient of the cauldron game.
#include <memory>
#include <string>

#include "platform/render/Sprite.h"

struct CauldronItem {
    int id = -1;
    std::shared_ptr<render::Sprite> sprite;
    std::string grabSFX;
};
