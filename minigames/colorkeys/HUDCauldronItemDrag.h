/*
 * Specialises the draggable key for cauldrons: it replaces binding, dragging and completion, and
 * reuses the base class for pointer conversion, scaling and seating. An ingredient is optional,
 * and its id is what the cauldron uses to cross off the matching icon.
 */
#pragma once
// An ingredient dragged into the cauldron that asks for it; it vanishes into the pot.
#include <optional>
#include <string>
#include <vector>

#include "minigames/colorkeys/CauldronItem.h"
#include "minigames/colorkeys/HUDCauldronSlot.h"
#include "minigames/colorkeys/HUDColorKeysKey.h"

class HUDCauldronItemDrag : public HUDColorKeysKey {
public:
    // The same target as numberSequenceSlot, typed as a cauldron to reach its drop position and
    // icons.
    engine::Ref<HUDCauldronSlot> slot;
    std::string grabSFX;
    std::vector<std::string> dropSFXs;
    std::optional<CauldronItem> cauldronItem;

    void SetCauldronItem(const CauldronItem& item);
    void ResetCauldronItem();
    void Initialize(HUDColorKeysSlot* target, std::function<void()> onCompleted) override;

    void OnBeginDrag(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnEndDrag(ui::PointerEventData& e) override;

protected:
    void OnConnectionCompleted() override;
};
