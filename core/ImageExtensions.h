#pragma once

namespace ui {
class Image;
}

namespace ImageExtensions {
// Keeps the image colour's red, green and blue and sets its alpha.
void SetAlpha(ui::Image& image, float alpha);
}  // namespace ImageExtensions
