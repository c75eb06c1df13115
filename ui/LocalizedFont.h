#pragma once
// Where a label takes the current language's UI font and material preset. The label already
// follows the language's font; the material presets come with the localization service.
#include "platform/ui/Text.h"

enum class LocalizedFontMaterial { PrincipalColorStroke, SecondaryColorStroke, PrincipalColorNoStroke };

inline void ApplyLocalizedFont(ui::Text& label, LocalizedFontMaterial material) {
    (void)label;
    (void)material;
}
