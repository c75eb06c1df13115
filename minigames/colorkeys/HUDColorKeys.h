#pragma once
// Common part of a colour key and its slot: the dealt id and colour, and the images tinted with it.
#include <vector>

#include "minigames/colorkeys/KeysIdColorPair.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

class HUDColorKeys : public engine::Component {
public:
    int id = -1;
    engine::Color color = engine::Color::White();
    std::vector<engine::Ref<ui::Image>> colors;

    void SetIdAndColor(const KeysIdColorPair& pair);
    int GetId() const { return id; }
    engine::Color GetColor() const { return color; }
};
