#pragma once

#include "core/localization/FontMaterialType.h"
#include "core/localization/FontTargetType.h"

namespace ui {
class Text;
}

namespace LocalizedTextExtensions {
// Gives a text element the current language's font and shared material for target and type;
// nothing without font data.
void UpdateLocalizedFontMaterial(ui::Text& text, FontTargetType target, FontMaterialType type);
}  // namespace LocalizedTextExtensions
