#pragma once
// A page of the cosmetics room's item grid: entry slots created on demand and only ever
// appended, handed out to a filler over several frames with a time budget per frame.
#include <functional>
#include <vector>

#include "meta/CosmeticRoomEntryBase.h"
#include "meta/CosmeticRoomPageEntryType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/UIComponent.h"

class CosmeticRoomPage : public UIComponent {
public:
    using EntryCallback = std::function<void(int, CosmeticRoomEntryBase*)>;
    static constexpr const char* kTemplate = "Prefabs/UI/CosmeticRoom/CosmeticRoomEntriesPage";
    static constexpr const char* COSMETIC_ROOM_ENTRY_PATH = "Prefabs/UI/CosmeticRoom/CosmeticRoomEntry";
    static constexpr const char* COSMETIC_ROOM_PET_ENTRY_PATH = "Prefabs/UI/CosmeticRoom/CosmeticRoomPetEntry";
    static constexpr const char* COSMETIC_ROOM_EMOTE_ENTRY_PATH = "Prefabs/UI/CosmeticRoom/CosmeticRoomEmoteEntry";
    static constexpr float kFillTimePerFrame = 1.0f / 120.0f;

    virtual void InitializeEntries(CosmeticRoomPageEntryType type, int entriesPerPage, EntryCallback onEntryCreated);
    CosmeticRoomEntryBase* GetEntry(int index) const;
    template <class T>
    std::vector<T*> GetPageEntries() const {
        std::vector<T*> out;
        for (const auto& e : cosmeticRoomEntries)
            out.push_back(e.Get() ? e->GetGameObject().template GetComponent<T>() : nullptr);
        return out;
    }
    CosmeticRoomEntryBase* GetEntryOfType(CosmeticRoomPageEntryType type);
    void TryStopInitializeEntriesCoroutine();

    std::vector<engine::Ref<CosmeticRoomEntryBase>> cosmeticRoomEntries;
    engine::RoutineHandle initializeEntriesCoroutine;

protected:
    void OnDestroy() override;
    // Starts the throttled fill; newEntry makes the entry of a slot not yet created.
    void Fill(int entriesPerPage, EntryCallback onEntryCreated, std::function<CosmeticRoomEntryBase*()> newEntry);
    CosmeticRoomEntryBase* InstantiateEntry(const char* path);
};
