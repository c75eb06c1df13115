/*
 * Extends the plain slot with a list of ingredients, icons for them and a tap. The slot interface
 * is kept: ResetSlot and UnlockGroove are overridden, so dealing and seating code can treat a
 * cauldron like any other slot. Data goes into cauldronItems first and reaches the screen when
 * Render runs.
 */
#pragma once
// A cauldron: shows the ingredients it needs, splashes when one falls in, and turns anomalous
// for the player to tap once the brew is over.
#include <functional>
#include <string>
#include <vector>

#include "minigames/colorkeys/CauldronItem.h"
#include "minigames/colorkeys/HUDCauldronSlotItem.h"
#include "minigames/colorkeys/HUDColorKeysSlot.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

class HUDCauldronSlot : public HUDColorKeysSlot, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
public:
    engine::Ref<engine::GameObject> cauldronAnomalous;
    engine::Ref<engine::GameObject> cauldronNormal;
    // Matched with cauldronItems by index: icon 0 shows ingredient 0, and surplus entries on
    // either side are passed over.
    std::vector<engine::Ref<HUDCauldronSlotItem>> cauldromSlotItems;
    engine::Ref<ui::RectTransform> dropPositionRectTransform;
    std::string anomalySelectedSFX;
    engine::Ref<engine::GameObject> splashVFX;
    std::vector<CauldronItem> cauldronItems;
    // Called on release of a tap while isAnomalous is set; may be empty.
    std::function<void()> OnAnomalousClicked;
    bool isAnomalous = false;

    void ResetSlot() override;
    void UnlockGroove() override;
    engine::Vector3 GetDropPosition() const;
    void AddCauldronItem(const CauldronItem& item) { cauldronItems.push_back(item); }
    void Render();
    void SetCauldronLook(bool anomalous);
    void SetAnomalous();
    void SetSlotItemCompleted(int itemId);

    // The press itself has no effect; the tap counts on release.
    void OnPointerDown(ui::PointerEventData&) override {}
    void OnPointerUp(ui::PointerEventData& e) override;
};
