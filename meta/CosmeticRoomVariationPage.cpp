/*
 * Supplies colour swatches to the inherited Fill and ignores the requested entry type; an
 * instantiated object that is not a CosmeticRoomEntry comes back as null.
 */
#include "meta/CosmeticRoomVariationPage.h"

void CosmeticRoomVariationPage::InitializeEntries(CosmeticRoomPageEntryType, int entriesPerPage,
                                                  EntryCallback onEntryCreated) {
    Fill(entriesPerPage, std::move(onEntryCreated), [this] { return GetCosmeticVariationEntry(); });
}

CosmeticRoomEntry* CosmeticRoomVariationPage::GetCosmeticVariationEntry() {
    return dynamic_cast<CosmeticRoomEntry*>(InstantiateEntry(COSMETIC_ROOM_VARIATION_ENTRY_PATH));
}
