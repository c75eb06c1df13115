/*
 * Fills and shows the notes panel when the notes carry an id other than the stored one, and hides
 * it otherwise. Notes come from the live service during init or from a later session start event,
 * and both ways end in SetPatchNotes.
 */
#include "frontend/PatchNotesWidget.h"

#include "core/EventManager.h"
#include "core/StorageManager.h"
#include "online/LiveService.h"

void PatchNotesWidget::OnInit() {
    UIWidget::OnInit();
    InitializePatchNotes();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &PatchNotesWidget::OnSessionStartExtra);
        listening_ = true;
    }
}

void PatchNotesWidget::OnDestroy() {
    UIWidget::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance())
            bus->RemoveListener(this, &PatchNotesWidget::OnSessionStartExtra);
    listening_ = false;
}

void PatchNotesWidget::InitializePatchNotes() {
    // Without a live service the panel is left as it stands; with a service that has no notes it
    // is hidden.
    if (!Singleton<LiveService>::HasInstance()) return;
    LiveService* live = LiveService::Instance();
    if (!live) return;
    apiPatchNotes = live->GetPatchNotes();
    if (apiPatchNotes && !apiPatchNotes->items.empty())
        SetPatchNotes(*apiPatchNotes);
    else
        Hide(false);
}

void PatchNotesWidget::OnSessionStartExtra(const SessionStartExtraEvent& e) {
    const auto& notes = e.sessionStartExtra.patch_notes;
    // An event without notes changes nothing, so notes already on display stay.
    if (!notes || notes->items.empty()) return;
    apiPatchNotes = notes;
    SetPatchNotes(*notes);
}

void PatchNotesWidget::SetPatchNotes(const ApiPatchNotes& patchNote) {
    StorageManager* store = StorageManager::Instance();
    if (store && store->GetString(PATCH_NOTES_STORE_KEY, "") == patchNote.id) {
        Hide(false);
        return;
    }
    // Saved before showing, so notes with this id take the hide branch above from now on. Without
    // a store the comparison is skipped and the notes are shown.
    if (store) store->SetString(PATCH_NOTES_STORE_KEY, patchNote.id);
    if (ui::Text* title = titleEntry.Get()) title->SetText(patchNote.title);
    // Existing entries are reused before new ones are built: with two entries and three items,
    // items 0 and 1 reuse theirs and item 2 gets a new one.
    for (size_t i = 0; i < patchNote.items.size(); ++i) {
        PatchNotePopoupItem* entry = i < itemsEntries.size() ? itemsEntries[i].Get() : nullptr;
        if (i >= itemsEntries.size()) {
            entry = InstantiatePatchNoteItem();
            // A null entry is stored too, which keeps index i of the list matched to item i.
            itemsEntries.emplace_back(entry);
        }
        if (!entry) continue;
        entry->SetItem(patchNote.items[i]);
        entry->Render();
    }
    Show(false);
}

PatchNotePopoupItem* PatchNotesWidget::InstantiatePatchNoteItem() {
    engine::Transform* parent = patchNoteItemContainer.Get();
    // Calling an empty std::function would throw, so an unset prefab yields null and the caller
    // skips that item.
    if (!patchNoteItemPrefab || !parent) return nullptr;
    return patchNoteItemPrefab(*parent);
}
