#pragma once
// The colour-variation strip of the cosmetics room: pages of swatches in a scroll container of
// its own, reused or created on demand and parked when not needed.
#include <vector>

#include "meta/CosmeticRoomPage.h"
#include "meta/HorizontalScrollSnap.h"
#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

class CosmeticVariationPageManager : public engine::Component {
public:
    CosmeticRoomPage* GetOrCreatePage(int currentCosmeticEntriesPage, int numberOfEntries,
                                      CosmeticRoomPage::EntryCallback onEntryCreated);
    // Leaves the first currentPage pages in the container; parks the rest.
    void HidePages(int currentPage);
    void UpdateLayout();

    engine::Ref<ui::RectTransform> cosmeticsContainer;
    engine::Ref<ui::RectTransform> pagesRemovedContainer;
    engine::Ref<HorizontalScrollSnap> horizontalScrollSnap;
    std::vector<engine::Ref<engine::GameObject>> pagesRemovedFromScroll;
    std::vector<engine::Ref<CosmeticRoomPage>> pagesInScroll;

private:
    CosmeticRoomPage* GetPage(int index);
    CosmeticRoomPage* CheckIfCanReturnPageToScroll();
    CosmeticRoomPage* GetNewPage(int numberOfEntries, CosmeticRoomPage::EntryCallback onEntryCreated);
    CosmeticRoomPage* InstantiatePage();
};
