#pragma once
// Whether a UI graphic hides the whole screen: drawn, fully opaque, on a screen-space overlay
// canvas, over every pixel.
namespace ui {
class Graphic;
class Image;
}  // namespace ui

namespace ScreenCoverage {

// The graphic's quad covers the screen, unrotated, at full alpha (colour and canvas groups),
// with the default material. What it draws must be opaque too; see the two below.
bool QuadCovers(const ui::Graphic& graphic, int screenWidth, int screenHeight);
// The graphic's quad is the screen's rectangle, to a hundredth of a pixel, unrotated.
bool QuadIsScreen(const ui::Graphic& graphic, int screenWidth, int screenHeight);
// A plain colour fill (no sprite, not partly filled) that covers the screen.
bool FillCovers(const ui::Image& image, int screenWidth, int screenHeight);

}  // namespace ScreenCoverage
