/*
 * Fills a page's slots through a routine of TimeManager, which calls a step with each slot index.
 * A slot that exists is handed to the callback again; a missing one is instantiated, initialised
 * and appended, so a refill keeps the entries already there. Starting a fill or destroying the
 * page stops the routine still under way.
 */
#include "meta/CosmeticRoomPage.h"

#include "core/TimeManager.h"
#include "platform/engine/Engine.h"

void CosmeticRoomPage::InitializeEntries(CosmeticRoomPageEntryType type, int entriesPerPage,
                                         EntryCallback onEntryCreated) {
    Fill(entriesPerPage, std::move(onEntryCreated), [this, type] { return GetEntryOfType(type); });
}

void CosmeticRoomPage::Fill(int entriesPerPage, EntryCallback onEntryCreated,
                            std::function<CosmeticRoomEntryBase*()> newEntry) {
    // Two fills at once would append to the same list, so the earlier one ends first.
    TryStopInitializeEntriesCoroutine();
    TimeManager* time = TimeManager::Instance();
    if (!time) return;
    // The routine can outlast the page, so each step goes through a Ref and does nothing once the
    // page is gone.
    engine::Ref<CosmeticRoomPage> self(this);
    initializeEntriesCoroutine = time->ProcessThrottledByTime(
        entriesPerPage, kFillTimePerFrame, [self, cb = std::move(onEntryCreated), make = std::move(newEntry)](int i) {
            CosmeticRoomPage* page = self.Get();
            if (!page) return;
            if (i < static_cast<int>(page->cosmeticRoomEntries.size())) {
                if (cb) cb(i, page->cosmeticRoomEntries[static_cast<size_t>(i)].Get());
                return;
            }
            CosmeticRoomEntryBase* entry = make();
            if (entry) entry->Init();
            // A failed instantiation is stored too, as an empty Ref, because slot i has to stay at
            // index i. The callback then receives null.
            page->cosmeticRoomEntries.emplace_back(entry);
            if (cb) cb(i, entry);
        });
}

CosmeticRoomEntryBase* CosmeticRoomPage::GetEntry(int index) const {
    if (index < 0 || index >= static_cast<int>(cosmeticRoomEntries.size())) return nullptr;
    return cosmeticRoomEntries[static_cast<size_t>(index)].Get();
}

CosmeticRoomEntryBase* CosmeticRoomPage::InstantiateEntry(const char* path) {
    engine::GameObject* g = GetEngine().Instantiate(path, &GetTransform());
    return g ? g->GetComponent<CosmeticRoomEntryBase>() : nullptr;
}

CosmeticRoomEntryBase* CosmeticRoomPage::GetEntryOfType(CosmeticRoomPageEntryType type) {
    switch (type) {
        case CosmeticRoomPageEntryType::Cosmetic:
            return InstantiateEntry(COSMETIC_ROOM_ENTRY_PATH);
        case CosmeticRoomPageEntryType::Pet:
            return InstantiateEntry(COSMETIC_ROOM_PET_ENTRY_PATH);
        case CosmeticRoomPageEntryType::Emote:
            return InstantiateEntry(COSMETIC_ROOM_EMOTE_ENTRY_PATH);
    }
    return nullptr;
}

void CosmeticRoomPage::TryStopInitializeEntriesCoroutine() {
    if (initializeEntriesCoroutine && Singleton<TimeManager>::HasInstance())
        if (TimeManager* time = TimeManager::Instance()) time->Stop(initializeEntriesCoroutine);
    // The handle is cleared even when no manager is left to stop the routine.
    initializeEntriesCoroutine = {};
}

void CosmeticRoomPage::OnDestroy() {
    UIComponent::OnDestroy();
    TryStopInitializeEntriesCoroutine();
}
