#pragma once
// What a grave of the garden pops up next.
#include <memory>
#include <string>

#include "platform/render/Sprite.h"

struct GardenItemData {
    int points = 0;
    std::string clickableSFX;  // full sound path
    std::shared_ptr<render::Sprite> sprite;
};
