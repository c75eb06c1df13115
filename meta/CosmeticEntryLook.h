#pragma once
// Looks shared by the cosmetics-room entries: the entry's own outline material and icons by path.
#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace cosmeticentry {

// A copy of the reference (a plain outline material without one) with the border colour, no
// highlight and the breathing light off.
std::shared_ptr<render::Material> OutlineCopy(const std::shared_ptr<render::Material>& reference, engine::Color color);
// The sprite at path, or fallback when there is none.
std::shared_ptr<render::Sprite> Icon(const std::string& path, const std::shared_ptr<render::Sprite>& fallback);

// Without icon art, the icon's "IconLabel" child names the item.
void StandInLabel(ui::Image& icon, const std::string& name);

}  // namespace cosmeticentry
