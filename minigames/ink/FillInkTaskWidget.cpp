/*
 * Links one bottle to several inkwells, one at a time. Dragging the bottle into the area of an
 * unfilled well binds the two and starts the pour; leaving the area or filling the well unbinds
 * them and stops it. Each filled well raises a count, and the update loop completes the step when
 * that reaches the number of wells.
 */
#include "minigames/ink/FillInkTaskWidget.h"

#include "platform/engine/GameObject.h"

void FillInkTaskWidget::OnSetup() {
    LocalTaskWidget::OnSetup();
    engine::Ref<FillInkTaskWidget> self(this);
    filledIds_.clear();
    for (auto& ref : inkWells) {
        HUDInkWell* well = ref.Get();
        // Gets one entry per well, with 0 for an empty reference, so that OnDestroy can pair ids
        // and wells by index.
        filledIds_.push_back(well ? well->AddOnFilled([self](HUDInkWell& w) {
            if (auto* game = self.Get()) game->OnInkWellFilled(w);
        })
                                  : 0);
        if (well) well->OnSetup();
    }
    if (HUDInkFiller* bottle = inkFiller.Get()) {
        bottle->Initialize();
        dragId_ = bottle->AddOnDraging([self] {
            if (auto* game = self.Get()) game->OnDragInkFiller();
        });
    }
}

void FillInkTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    Unbind();
    for (size_t i = 0; i < inkWells.size() && i < filledIds_.size(); ++i)
        if (auto* well = inkWells[i].Get()) well->RemoveOnFilled(filledIds_[i]);
    if (HUDInkFiller* bottle = inkFiller.Get()) bottle->RemoveOnDraging(dragId_);
}

void FillInkTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    filledWellsCount = 0;
    isCompleted = false;
    for (auto& ref : inkWells)
        if (auto* well = ref.Get()) well->ResetInkWell();
    currentFillingWell = nullptr;
    if (HUDInkFiller* bottle = inkFiller.Get()) bottle->ResetInkFiller();
}

void FillInkTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    // The flag limits completion to once per open. An empty well list completes on the first
    // update.
    if (!isCompleted && filledWellsCount >= static_cast<int>(inkWells.size())) {
        isCompleted = true;
        CompletedTask();
    }
}

// Connects both directions: drops from the bottle go to the well, and the well's filling progress
// goes back to the bottle. Unbind must undo both, or the bottle would keep feeding the old well.
void FillInkTaskWidget::Bind(HUDInkWell& well) {
    HUDInkFiller* bottle = inkFiller.Get();
    if (!bottle) return;
    currentFillingWell = &well;
    engine::Ref<HUDInkWell> w(&well);
    dropId_ = bottle->AddOnDropInk([w] {
        if (auto* target = w.Get()) target->OnDropInk();
    });
    engine::Ref<HUDInkFiller> b(bottle);
    fillingId_ = well.AddOnFilling([b](HUDInkWell& target) {
        if (auto* f = b.Get()) f->OnFillingInkWell(target);
    });
}

void FillInkTaskWidget::Unbind() {
    HUDInkWell* well = currentFillingWell;
    // The pointer is cleared before the listeners go, and the local copy is used to reach the
    // well.
    currentFillingWell = nullptr;
    if (HUDInkFiller* bottle = inkFiller.Get()) bottle->RemoveOnDropInk(dropId_);
    if (well) well->RemoveOnFilling(fillingId_);
}

void FillInkTaskWidget::OnDragInkFiller() {
    HUDInkFiller* bottle = inkFiller.Get();
    if (!bottle) return;
    if (!currentFillingWell) {
        for (auto& ref : inkWells) {
            HUDInkWell* well = ref.Get();
            if (!well || well->IsFilled() || !well->IsInFillArea(bottle)) continue;
            Bind(*well);
            // Pulls the bottle to the well's pouring spot, so the stream starts from the same
            // place wherever the drag entered the area.
            if (ui::RectTransform* area = well->GetStartArea()) bottle->GetTransform().SetPosition(area->Position());
            bottle->StartInkPour();
            bottle->SetInkStreamHeight(*well);
            break;
        }
        // The test for leaving the area waits for the next drag event, after the bottle has been
        // moved.
        return;
    }
    if (!currentFillingWell->IsInFillArea(bottle)) {
        Unbind();
        bottle->StopInkPour();
    }
}

void FillInkTaskWidget::OnInkWellFilled(HUDInkWell& well) {
    // Unbinding clears the current well, so a repeated event from the same well is ignored and
    // counted once.
    if (&well != currentFillingWell) return;
    Unbind();
    if (HUDInkFiller* bottle = inkFiller.Get()) bottle->StopInkPour();
    ++filledWellsCount;
}
