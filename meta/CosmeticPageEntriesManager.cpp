/*
 * Keeps the scroll view stocked with the pages one kind of item needs, and reuses pages where it
 * can. RenderPages works out the page count and asks GetOrCreatePage for each page, which comes
 * from the scroll, else from the parked ones, else is newly made. HidePages then parks the surplus
 * and the other kinds' pages, and UpdateLayout refreshes the scroll and the pagination. Every kind
 * has its own list of pages in the scroll and of parked ones.
 */
#include "meta/CosmeticPageEntriesManager.h"

#include "meta/CosmeticPageParking.h"
#include "meta/CosmeticPaginationController.h"

using Kind = CosmeticRoomPageEntryType;

CosmeticPageEntriesManager::CosmeticPageEntriesManager() {
    // Each kind needs an entry in both tables: InScroll and Parked fall back on the first entry,
    // Cosmetic, for a kind they do not find.
    for (Kind k : {Kind::Cosmetic, Kind::Emote, Kind::Pet}) {
        pagesRemovedFromScroll.push_back({k, {}});
        pagesInScroll.push_back({k, {}});
    }
}

void CosmeticPageEntriesManager::OnStart() {
    // GetOrCreatePage calls this too, so it may run many times. The flag is set only once a scroll
    // exists, which lets a later call subscribe if the first came too early.
    if (subscribed_) return;
    engine::Ref<CosmeticPageEntriesManager> self(this);
    if (HorizontalScrollSnap* snap = horizontalScrollSnap.Get()) {
        snap->onPageChanged.AddListener([self](int page) {
            if (CosmeticPageEntriesManager* m = self.Get()) m->OnPageChanged(page);
        });
        subscribed_ = true;
    }
}

std::vector<engine::Ref<CosmeticRoomPage>>& CosmeticPageEntriesManager::InScroll(Kind t) {
    for (auto& [k, list] : pagesInScroll)
        if (k == t) return list;
    return pagesInScroll.front().second;
}

std::vector<engine::Ref<engine::GameObject>>& CosmeticPageEntriesManager::Parked(Kind t) {
    for (auto& [k, list] : pagesRemovedFromScroll)
        if (k == t) return list;
    return pagesRemovedFromScroll.front().second;
}

CosmeticRoomPage* CosmeticPageEntriesManager::GetOrCreatePage(int index, Kind t, int numberOfEntries,
                                                              CosmeticRoomPage::EntryCallback onEntryCreated) {
    OnStart();
    CosmeticRoomPage* page = GetPage(index, t);
    if (!page) page = GetNewPage(t);
    if (page) page->InitializeEntries(t, numberOfEntries, std::move(onEntryCreated));
    return page;
}

CosmeticRoomPage* CosmeticPageEntriesManager::GetPage(int index, Kind t) {
    auto& list = InScroll(t);
    // An index past the end does not pick a position: a parked page is tried, and a new one joins
    // the end of the list. Pages should therefore be asked for in rising order from 0.
    if (index >= 0 && static_cast<int>(list.size()) > index) return list[static_cast<size_t>(index)].Get();
    return CheckIfCanReturnPageToScroll(t);
}

CosmeticRoomPage* CosmeticPageEntriesManager::CheckIfCanReturnPageToScroll(Kind t) {
    return cosmeticpages::ReturnLast(InScroll(t), Parked(t), horizontalScrollSnap.Get());
}

CosmeticRoomPage* CosmeticPageEntriesManager::InstantiatePage() {
    return cosmeticpages::Create(CosmeticRoomPage::kTemplate, cosmeticsContainer.Get(), horizontalScrollSnap.Get());
}

CosmeticRoomPage* CosmeticPageEntriesManager::GetNewPage(Kind t) {
    CosmeticRoomPage* page = InstantiatePage();
    if (!page) return nullptr;
    page->Show(false);
    InScroll(t).emplace_back(page);
    return page;
}

// Parking takes pages from the end, so the remaining ones keep their indexes.
void CosmeticPageEntriesManager::ParkLast(Kind t) {
    cosmeticpages::ParkLast(InScroll(t), Parked(t), horizontalScrollSnap.Get(), pagesRemovedContainer.Get());
}

// currentPage acts as the number of pages to keep: with 5 in the scroll and 3 given, the last two
// are parked. Both loops rely on ParkLast shortening the list each time.
void CosmeticPageEntriesManager::HidePages(int currentPage, Kind t) {
    if (InScroll(t).empty()) return;
    for (auto& [k, list] : pagesInScroll) {
        if (k == t) continue;
        while (!list.empty()) ParkLast(k);
    }
    while (static_cast<int>(InScroll(t).size()) > currentPage) ParkLast(t);
}

void CosmeticPageEntriesManager::UpdateLayout() {
    if (HorizontalScrollSnap* snap = horizontalScrollSnap.Get()) snap->UpdateLayout();
    if (CosmeticPaginationController* p = cosmeticPaginationController.Get()) p->RefreshPagination();
}

void CosmeticPageEntriesManager::RenderPages(Kind kind, int itemCount, int perPage,
                                             std::function<void(int, int, CosmeticRoomEntryBase*)> fill) {
    // Rounds up: 13 items at 6 per page give 18 / 6 = 3 pages, 12 give 17 / 6 = 2, and none give
    // 0. A perPage of 0 yields no pages instead of a division by zero.
    const int pageCount = perPage > 0 ? (itemCount + perPage - 1) / perPage : 0;
    // The last page is asked for perPage entries as well. With 13 items at 6 per page, slots 1 to
    // 5 of page 2 have no item, and fill has to cope with that. The callback copies fill and p
    // because it is handed on to the page.
    for (int p = 0; p < pageCount; ++p)
        GetOrCreatePage(p, kind, perPage, [fill, p](int i, CosmeticRoomEntryBase* entry) { fill(p, i, entry); });
    HidePages(pageCount, kind);
    UpdateLayout();
}

void CosmeticPageEntriesManager::ReturnToFirstPage() {
    if (HorizontalScrollSnap* snap = horizontalScrollSnap.Get()) snap->GoToScreen(0);
}
