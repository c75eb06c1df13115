/*
 * Keeps the strip's pages in two lists, those in the scroll and those parked outside it. A request
 * by index is met from the scroll, then from the parked pages, and last by a new page from the
 * template. HidePages moves surplus pages the other way, so a strip that shrinks and grows again
 * reuses its pages.
 */
#include "meta/CosmeticVariationPageManager.h"

#include "meta/CosmeticPageParking.h"
#include "meta/CosmeticRoomVariationPage.h"

// Null when the template can't be instantiated. A new page goes to the end of the list whatever
// index was asked for: with one page present and none parked, asking for index 3 puts it at index
// 1, so ask in ascending order.
CosmeticRoomPage* CosmeticVariationPageManager::GetOrCreatePage(int index, int numberOfEntries,
                                                                CosmeticRoomPage::EntryCallback onEntryCreated) {
    if (CosmeticRoomPage* page = GetPage(index)) {
        page->InitializeEntries(CosmeticRoomPageEntryType::Cosmetic, numberOfEntries, std::move(onEntryCreated));
        return page;
    }
    return GetNewPage(numberOfEntries, std::move(onEntryCreated));
}

CosmeticRoomPage* CosmeticVariationPageManager::GetPage(int index) {
    if (index >= 0 && static_cast<int>(pagesInScroll.size()) > index)
        return pagesInScroll[static_cast<size_t>(index)].Get();
    return CheckIfCanReturnPageToScroll();
}

CosmeticRoomPage* CosmeticVariationPageManager::CheckIfCanReturnPageToScroll() {
    return cosmeticpages::ReturnLast(pagesInScroll, pagesRemovedFromScroll, horizontalScrollSnap.Get());
}

CosmeticRoomPage* CosmeticVariationPageManager::InstantiatePage() {
    return cosmeticpages::Create(CosmeticRoomVariationPage::kTemplate, cosmeticsContainer.Get(),
                                 horizontalScrollSnap.Get());
}

CosmeticRoomPage* CosmeticVariationPageManager::GetNewPage(int numberOfEntries,
                                                           CosmeticRoomPage::EntryCallback onEntryCreated) {
    CosmeticRoomPage* page = InstantiatePage();
    if (!page) return nullptr;
    page->InitializeEntries(CosmeticRoomPageEntryType::Cosmetic, numberOfEntries, std::move(onEntryCreated));
    page->Show(false);
    pagesInScroll.emplace_back(page);
    return page;
}

// Parks from the end so that the kept pages hold their indexes: with five pages and currentPage 2,
// pages 4, 3 and 2 go.
void CosmeticVariationPageManager::HidePages(int currentPage) {
    while (static_cast<int>(pagesInScroll.size()) > currentPage)
        cosmeticpages::ParkLast(pagesInScroll, pagesRemovedFromScroll, horizontalScrollSnap.Get(),
                                pagesRemovedContainer.Get());
}

void CosmeticVariationPageManager::UpdateLayout() {
    if (HorizontalScrollSnap* snap = horizontalScrollSnap.Get()) snap->UpdateLayout();
}
