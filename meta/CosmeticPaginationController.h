#pragma once
// The row of page numbers under the cosmetics room's grid: one number per page of the grid's
// container, the current one selected; a tap jumps to a page, a page change re-centres the row.
#include <cstdint>
#include <vector>

#include "meta/CosmeticPaginationEntry.h"
#include "meta/HorizontalScrollSnap.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

class CosmeticPaginationController : public engine::Component {
public:
    void RefreshPagination();
    void RefreshHorizontalGroup();
    void CenterPagination(int currentPage);
    void OnPaginationSelected(uint8_t page);
    CosmeticPaginationEntry* GetCosmeticPaginationEntry();

    engine::Ref<ui::RectTransform> paginationEntriesParent;
    engine::Ref<ui::HorizontalLayoutGroup> horizontalLayoutGroup;
    engine::Ref<ui::ContentSizeFitter> paginationSizeFitter;
    engine::Ref<HorizontalScrollSnap> horizontalScrollSnap;
    std::vector<engine::Ref<CosmeticPaginationEntry>> paginationEntries;
    float spacing = 0;
    float paginationEntryWidth = CosmeticPaginationEntry::kWidth;
    tween::TweenPtr centerPaginationTween;

protected:
    void OnCreate() override;
    void OnDisable() override { KillCenterTween(); }
    void OnDestroy() override { KillCenterTween(); }

private:
    void KillCenterTween();
    bool created_ = false;
};
