/*
 * Keeps a text element showing the user's friend code, or the stored guest name when there is no
 * user. Enabling and user-update events both write friendCode and raise the User flag. The next
 * OnUpdate pushes the string to the text and clears the flag, so several changes before one update
 * cost a single text write.
 */
#include "frontend/HUDFriendCodeText.h"

#include "core/EventManager.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "online/UserService.h"

namespace {
std::string GuestName() {
    StorageManager* store = StorageManager::Instance();
    return store ? store->GetString(StorageKeys::GuestUserName, StorageKeys::DefaultGuestUserName)
                 : std::string(StorageKeys::DefaultGuestUserName);
}
// A null user gives the guest name, but a user without a friend code gives an empty string.
std::string CodeOf(const ApiUser* user) { return user ? user->friend_code.value_or(std::string()) : GuestName(); }
}  // namespace

void HUDFriendCodeText::OnInit() {
    UIComponentOf<HUDFriendCodeFlags>::OnInit();
    friendCodeText = GetGameObject().GetComponent<ui::Text>();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &HUDFriendCodeText::OnUserUpdated);
        listening_ = true;
    }
}

void HUDFriendCodeText::OnEnable() {
    if (!HasInitialized()) Init();
    UserService* users = UserService::Instance();
    auto user = users ? users->GetUser() : nullptr;
    friendCode = CodeOf(user.get());
    MarkDirty(HUDFriendCodeFlags::User);
}

void HUDFriendCodeText::OnUserUpdated(const UserUpdatedEvent& e) {
    friendCode = CodeOf(e.user.get());
    MarkDirty(HUDFriendCodeFlags::User);
}

void HUDFriendCodeText::UpdateView() {
    if (ui::Text* t = friendCodeText.Get()) t->SetText(friendCode);
}

void HUDFriendCodeText::OnUpdate() {
    if (!IsDirty()) return;
    UpdateView();
    MarkClean();
}

void HUDFriendCodeText::OnDestroy() {
    UIComponentOf<HUDFriendCodeFlags>::OnDestroy();
    // Removal is tried only if the listener was added and the event manager still exists, since
    // the manager may be torn down first.
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &HUDFriendCodeText::OnUserUpdated);
    listening_ = false;
}
