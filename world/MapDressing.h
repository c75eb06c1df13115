#pragma once
// The pictures a built map is dressed with (Textures/Map/), chosen by what the document names:
// floor tiles and framed walls of the map's own look; framed obstacles, tables and door leaves;
// whole consoles, vents, the emergency button and the wardrobes. Framed and tiled pictures are laid out once
// into a texture of the object's size, so each object stays one quad.
#include <memory>
#include <string>

#include "platform/engine/Vector2.h"

namespace render {
class Sprite;
class Texture;
}  // namespace render

namespace MapDressing {

enum class Picture { Floor, Wall, Block, Table, Door, Console, VentClosed, VentOpen, Button, Wardrobe, WardrobeTall };

// Picture pixels per world unit.
inline constexpr float kPixelsPerUnit = 32;

// The picture over a rectangle of `size` (world x, z) whose south-west corner is `corner`:
// floors repeat on the world grid, so neighbouring rooms meet seamlessly; framed pictures keep
// their border and repeat their middle; whole pictures are scaled onto it (they expect a square).
// nullptr when the picture is not packaged.
std::shared_ptr<render::Sprite> Dress(const std::string& sku, Picture picture, engine::Vector2 corner,
                                      engine::Vector2 size);

// The picture laid out over width x height pixels: `border` pixels kept at each side and the
// middle repeated, starting `shiftX`/`shiftRow` pixels into it (a tile has no border).
render::Texture Lay(const render::Texture& picture, int border, int width, int height, int shiftX, int shiftRow);

}  // namespace MapDressing
