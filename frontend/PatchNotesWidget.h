#pragma once
// The main menu's patch-notes panel: shows the backend's latest notes once per notes id.
#include <functional>
#include <optional>
#include <vector>

#include "frontend/PatchNotePopoupItem.h"
#include "online/LiveServiceEvents.h"
#include "online/records/ApiPatchNotes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "ui/UIWidget.h"

class PatchNotesWidget : public UIWidget {
public:
    static constexpr const char* PATCH_NOTES_STORE_KEY = "PatchNotes";

    // Builds one entry under the container (the layout's entry template).
    std::function<PatchNotePopoupItem*(engine::Transform& parent)> patchNoteItemPrefab;
    engine::Ref<ui::Text> titleEntry;
    engine::Ref<engine::Transform> patchNoteItemContainer;
    std::vector<engine::Ref<PatchNotePopoupItem>> itemsEntries;
    std::optional<ApiPatchNotes> apiPatchNotes;

    void OnInit() override;
    void InitializePatchNotes();
    void SetPatchNotes(const ApiPatchNotes& patchNote);
    PatchNotePopoupItem* InstantiatePatchNoteItem();

protected:
    void OnDestroy() override;

private:
    void OnSessionStartExtra(const SessionStartExtraEvent& e);
    bool listening_ = false;
};
