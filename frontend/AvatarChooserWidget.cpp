/*
 * Opening the popup reads the user's present avatar and calls Render, which fills one entry per
 * avatar of the game data. Entries come from the pool, stay in the entries list and are refilled
 * on later renders. A click on an entry reaches OnSelectAvatar, which saves through the API for a
 * logged-in user or in local storage for a guest, then renders again to move the mark.
 */
#include "frontend/AvatarChooserWidget.h"

#include "core/EventManager.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "core/TransformExtensions.h"
#include "core/data/DataService.h"
#include "core/pools/PoolManager.h"
#include "frontend/FrontendPrefabs.h"
#include "frontend/HUDAvatarEntry.h"
#include "online/ApiService.h"
#include "online/UserService.h"
#include "online/UserUpdatedEvent.h"
#include "ui/PopupMessageService.h"

void AvatarChooserWidget::OnInit() {
    UIPopup::OnInit();
    // A container assigned beforehand is kept; otherwise the lookup depends on a child with
    // exactly this spelling.
    if (!entriesContiner) entriesContiner = TransformExtensions::FindRecursive(&GetTransform(), "EntriesContiner");
}

void AvatarChooserWidget::OnOpen() {
    UIPopup::OnOpen();
    UserService* users = UserService::Instance();
    currentAvatar = users ? users->GetUserAvatar() : "avatar-default";
    Render();
}

void AvatarChooserWidget::Render() {
    DataService* data = DataService::Instance();
    const auto* avatars = data ? data->GetAvatars() : nullptr;
    if (!avatars) return;
    for (size_t i = 0; i < avatars->size(); ++i) {
        // Entries are reused by index and CreateEntry appends the missing ones: with 3 entries and
        // 5 avatars, indexes 0 to 2 are refilled and 3 and 4 are created.
        HUDAvatarEntry* entry = i < entries.size() ? entries[i].Get() : CreateEntry();
        if (!entry) continue;
        entry->SetAvatarData((*avatars)[i]);
        entry->isSelected = (*avatars)[i] && (*avatars)[i]->sku == currentAvatar;
        entry->Show(false);
    }
}

HUDAvatarEntry* AvatarChooserWidget::CreateEntry() {
    PoolManager* pools = PoolManager::Instance();
    engine::GameObject* g = pools ? pools->GetObject(FrontendPrefabs::kAvatarEntry, entriesContiner.Get()) : nullptr;
    if (!g) return nullptr;
    // An object from the pool may already carry the component, so it is looked up before one is
    // added.
    auto* entry = g->GetComponent<HUDAvatarEntry>();
    if (!entry) entry = g->AddComponent<HUDAvatarEntry>();
    entry->Init();
    // The callback holds a Ref, so a click that comes after the widget is destroyed does nothing.
    engine::Ref<AvatarChooserWidget> self(this);
    entry->SetOnSelected([self](const std::string& sku) {
        if (AvatarChooserWidget* w = self.Get()) w->OnSelectAvatar(sku);
    });
    entries.emplace_back(entry);
    return entry;
}

void AvatarChooserWidget::OnSelectAvatar(const std::string& sku) {
    if (sku.empty()) return;
    // Set before any answer arrives, so the Render at the end marks the choice at once. The next
    // OnOpen replaces it with what UserService reports.
    currentAvatar = sku;
    UserService* users = UserService::Instance();
    if (users && users->IsLoggedIn()) {
        engine::Ref<AvatarChooserWidget> self(this);
        if (ApiService* api = ApiService::Instance()) {
            api->ChangeAvatar(
                users->GetUserKey(), sku,
                [self](const ApiGetUserResponse& answer) {
                    // The user record is updated even if the chooser has been destroyed while the
                    // request was running.
                    if (UserService* u = UserService::Instance(); u && answer.user) u->SetUser(*answer.user, true);
                    if (AvatarChooserWidget* w = self.Get()) w->Hide(false);
                },
                [](const ApiError& error) {
                    if (PopupMessageService* toasts = PopupMessageService::Instance()) toasts->ShowError(error.message);
                });
        }
    } else {
        // The sku is stored before the event is raised, so a listener that reads the storage finds
        // the new one.
        if (StorageManager* store = StorageManager::Instance()) store->SetString(StorageKeys::GuestUserAvatar, sku);
        RaiseEvent(UserUpdatedEvent{});
    }
    Render();
}
