#pragma once
// A colour swatch of the variation strip: shows the cosmetic's first colour.
#include "meta/CosmeticRoomEntry.h"

class CosmeticVariationEntry : public CosmeticRoomEntry {
public:
    void Render() override;
    // Always reaches the room (which ignores the worn colour itself).
    void OnTriggerSelected() override {
        if (onSelected) onSelected(dataCosmetic);
    }

    engine::Ref<ui::Image> colorEntry;
};
