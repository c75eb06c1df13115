#pragma once
// The item grid of the cosmetics room: pages per entry kind, reused or created on demand and
// parked out of the scroll container when not needed, so the container only ever holds the
// pages of one kind, in index order.
#include <functional>
#include <utility>
#include <vector>

#include "meta/CosmeticRoomPage.h"
#include "meta/CosmeticRoomPageEntryType.h"
#include "meta/HorizontalScrollSnap.h"
#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

class CosmeticPaginationController;

class CosmeticPageEntriesManager : public engine::Component {
public:
    template <class V>
    using PerKind = std::vector<std::pair<CosmeticRoomPageEntryType, std::vector<V>>>;

    CosmeticPageEntriesManager();

    CosmeticRoomPage* GetOrCreatePage(int currentCosmeticEntriesPage, CosmeticRoomPageEntryType roomPageEntryType,
                                      int numberOfEntries, CosmeticRoomPage::EntryCallback onEntryCreated);
    // Leaves the first currentPage pages of the kind in the container; parks everything else.
    void HidePages(int currentPage, CosmeticRoomPageEntryType roomPageEntryType);
    void UpdateLayout();
    // Fills ceil(itemCount / perPage) pages of the kind (fill gets the page, the slot and the
    // entry), parks the others and lays the container out.
    void RenderPages(CosmeticRoomPageEntryType kind, int itemCount, int perPage,
                     std::function<void(int, int, CosmeticRoomEntryBase*)> fill);
    void ReturnToFirstPage();
    void SetOnPageChanged(std::function<void(int)> cb) { onPageChanged = std::move(cb); }
    void OnPageChanged(int pageId) {
        if (onPageChanged) onPageChanged(pageId);
    }
    std::vector<engine::Ref<CosmeticRoomPage>>& InScroll(CosmeticRoomPageEntryType t);
    std::vector<engine::Ref<engine::GameObject>>& Parked(CosmeticRoomPageEntryType t);

    engine::Ref<ui::RectTransform> cosmeticsContainer;
    engine::Ref<ui::RectTransform> pagesRemovedContainer;
    engine::Ref<HorizontalScrollSnap> horizontalScrollSnap;
    engine::Ref<CosmeticPaginationController> cosmeticPaginationController;
    std::function<void(int)> onPageChanged;
    PerKind<engine::Ref<engine::GameObject>> pagesRemovedFromScroll;
    PerKind<engine::Ref<CosmeticRoomPage>> pagesInScroll;

protected:
    void OnStart() override;

private:
    CosmeticRoomPage* GetPage(int index, CosmeticRoomPageEntryType t);
    CosmeticRoomPage* CheckIfCanReturnPageToScroll(CosmeticRoomPageEntryType t);
    CosmeticRoomPage* GetNewPage(CosmeticRoomPageEntryType t);
    CosmeticRoomPage* InstantiatePage();
    void ParkLast(CosmeticRoomPageEntryType t);
    bool subscribed_ = false;
};
