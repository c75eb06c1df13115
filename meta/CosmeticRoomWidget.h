#pragma once
// The cosmetics room: the wardrobe in which the player dresses the local character. Every choice
// it accepts is announced on the bus; the menu avatar and the match player store and send it.
#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticGender.h"
#include "match/GamePlayerEvents.h"
#include "ui/UIWidget.h"

class CosmeticRoomWidget : public UIWidget {
public:
    void OnInit() override;

    // A grid or variation entry was chosen: the cosmetic is worn with the current body type.
    void OnCosmeticEntrySelected(const DataCosmetic& cosmetic);
    // The body-type toggle: Male and Female swap; any other type becomes Male.
    void OnGenderTypeUpdated();
    // One random unlocked cosmetic per slot.
    void OnSetRandomOutfit();
    // Redraws the open tab's items.
    virtual void RenderItems() {}

    DataCosmeticGender currentGender = DataCosmeticGender::Male;

protected:
    void OnDestroy() override;

private:
    void OnGamePlayerConfig(const GamePlayerConfigEvent& e);
};
