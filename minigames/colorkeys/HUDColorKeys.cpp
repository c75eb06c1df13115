/*
 * Stores the dealt id and colour and tints the images still present.
 */
#include "minigames/colorkeys/HUDColorKeys.h"

void HUDColorKeys::SetIdAndColor(const KeysIdColorPair& pair) {
    id = pair.id;
    color = pair.color;
    for (auto& image : colors)
        if (auto* i = image.Get()) i->SetColor(color);
}
