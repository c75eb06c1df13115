/*
 * Writes back the image's current colour with only its alpha replaced.
 */
#include "core/ImageExtensions.h"

#include "platform/ui/Image.h"

namespace ImageExtensions {

void SetAlpha(ui::Image& image, float alpha) { image.SetColor(image.GetColor().WithAlpha(alpha)); }

}  // namespace ImageExtensions
