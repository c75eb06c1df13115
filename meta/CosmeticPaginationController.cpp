/*
 * Keeps a row of number entries in step with the children of the scroll snap. OnCreate finds the
 * layout parts and subscribes to page changes, which slide the row through CenterPagination.
 * RefreshPagination reads the page count and current page from the snap, reuses or creates
 * entries, and ends with a layout pass. A tap travels from the entry to OnPaginationSelected and
 * on to the snap, so the snap stays the single holder of the current page.
 */
#include "meta/CosmeticPaginationController.h"

#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UITweens.h"

void CosmeticPaginationController::OnCreate() {
    if (created_) return;
    created_ = true;
    if (ui::RectTransform* parent = paginationEntriesParent.Get()) {
        horizontalLayoutGroup = parent->GetGameObject().GetComponent<ui::HorizontalLayoutGroup>();
        paginationSizeFitter = parent->GetGameObject().GetComponent<ui::ContentSizeFitter>();
    }
    if (ui::HorizontalLayoutGroup* group = horizontalLayoutGroup.Get()) spacing = group->spacing;
    horizontalScrollSnap = GetGameObject().GetComponent<HorizontalScrollSnap>();
    // The listener goes through a Ref and tests it, so a page change that finds no controller does
    // nothing.
    engine::Ref<CosmeticPaginationController> self(this);
    if (HorizontalScrollSnap* snap = horizontalScrollSnap.Get())
        snap->onPageChanged.AddListener([self](int page) {
            if (CosmeticPaginationController* c = self.Get()) c->CenterPagination(page);
        });
}

void CosmeticPaginationController::RefreshPagination() {
    HorizontalScrollSnap* snap = horizontalScrollSnap.Get();
    const auto count = static_cast<uint8_t>(snap ? snap->ChildObjects().size() : 0);
    const auto current = static_cast<uint8_t>(snap ? snap->CurrentPage() : 0);
    for (uint8_t j = 0; j < count; ++j) {
        CosmeticPaginationEntry* entry = nullptr;
        if (j < paginationEntries.size()) {
            entry = paginationEntries[j].Get();
            if (entry) entry->GetGameObject().SetActive(true);
        } else {
            entry = GetCosmeticPaginationEntry();
            if (entry) {
                // The number is set only at creation, because an entry keeps its index in
                // paginationEntries from then on.
                entry->SetPage(j);
                engine::Ref<CosmeticPaginationController> self(this);
                entry->onSelected = [self](uint8_t page) {
                    if (CosmeticPaginationController* c = self.Get()) c->OnPaginationSelected(page);
                };
            }
            // A failed creation is stored as null too, which keeps the vector index equal to the
            // page number for the entries after it.
            paginationEntries.emplace_back(entry);
        }
        if (!entry) continue;
        entry->SetIsSelected(entry->GetPage() == current);
        entry->Render();
    }
    // Surplus entries are switched off and kept for reuse: with five entries and three pages, 3
    // and 4 go dark.
    for (size_t j = count; j < paginationEntries.size(); ++j)
        if (CosmeticPaginationEntry* entry = paginationEntries[j].Get()) entry->GetGameObject().SetActive(false);
    RefreshHorizontalGroup();
}

void CosmeticPaginationController::RefreshHorizontalGroup() {
    ui::HorizontalLayoutGroup* group = horizontalLayoutGroup.Get();
    if (!group) return;
    ui::ContentSizeFitter* fitter = paginationSizeFitter.Get();
    // Both parts may still be disabled by the deferred call of an earlier refresh, so they are
    // enabled before the layout is computed.
    if (fitter) fitter->SetEnabled(true);
    group->SetEnabled(true);
    group->CalculateLayoutInputHorizontal();
    group->CalculateLayoutInputVertical();
    group->SetLayoutHorizontal();
    group->SetLayoutVertical();
    if (fitter) {
        fitter->SetLayoutHorizontal();
        fitter->SetLayoutVertical();
    }
    engine::Ref<ui::HorizontalLayoutGroup> g(group);
    engine::Ref<ui::ContentSizeFitter> f(fitter);
    // Switching off is deferred, so the parts stay enabled until that call runs; without a
    // TimeManager they simply stay on.
    if (TimeManager* time = TimeManager::Instance())
        time->Defer([g, f] {
            if (ui::HorizontalLayoutGroup* lg = g.Get()) lg->SetEnabled(false);
            if (ui::ContentSizeFitter* sf = f.Get()) sf->SetEnabled(false);
        });
}

void CosmeticPaginationController::CenterPagination(int currentPage) {
    ui::RectTransform* parent = paginationEntriesParent.Get();
    if (!parent) return;
    const float w = paginationEntryWidth;
    const auto page = static_cast<float>(currentPage);
    KillCenterTween();
    // Moves the row left by the distance from its start to the middle of the current number. With
    // width 56, spacing 10 and page 2 that is 28 + 112 + 20, so x becomes -160.
    centerPaginationTween = ui::AnchorPosTo(parent, {-(w * 0.5f + w * page + spacing * page), 0}, 0.05f);
}

void CosmeticPaginationController::KillCenterTween() {
    if (centerPaginationTween && centerPaginationTween->IsActive()) centerPaginationTween->Kill(true);
    centerPaginationTween.reset();
}

void CosmeticPaginationController::OnPaginationSelected(uint8_t page) {
    if (HorizontalScrollSnap* snap = horizontalScrollSnap.Get()) snap->GoToScreen(page);
}

CosmeticPaginationEntry* CosmeticPaginationController::GetCosmeticPaginationEntry() {
    ui::RectTransform* parent = paginationEntriesParent.Get();
    engine::GameObject* g =
        GetEngine().Instantiate(CosmeticPaginationEntry::kTemplate, parent ? &parent->GetTransform() : nullptr);
    return g ? g->GetComponent<CosmeticPaginationEntry>() : nullptr;
}
