#pragma once
// A page of the colour-variation strip: its new entries are always colour swatches.
#include "meta/CosmeticRoomEntry.h"
#include "meta/CosmeticRoomPage.h"

class CosmeticRoomVariationPage : public CosmeticRoomPage {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/CosmeticRoom/CosmeticRoomVariationPage";
    static constexpr const char* COSMETIC_ROOM_VARIATION_ENTRY_PATH =
        "Prefabs/UI/CosmeticRoom/CosmeticRoomVariationEntry";

    void InitializeEntries(CosmeticRoomPageEntryType type, int entriesPerPage, EntryCallback onEntryCreated) override;
    CosmeticRoomEntry* GetCosmeticVariationEntry();
};
