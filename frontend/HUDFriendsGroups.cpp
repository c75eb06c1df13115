/*
 * Draws the friends list and the pending requests into reusable rows and carries the user's
 * choices to the live service. Both UpdateEntries methods reset the rows when there is no data,
 * and otherwise let FillRows reuse or create them. Handlers attached when a row is created lead
 * its clicks back to the group. Removing a friend asks for confirmation first, while answers to
 * requests are sent at once.
 */
#include "frontend/HUDFriendsGroups.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/localization/LocalizationService.h"
#include "online/LiveService.h"
#include "online/UserService.h"
#include "ui/PopupEvents.h"
#include "ui/PopupMessageService.h"

namespace {

bool LoggedIn() {
    UserService* users = UserService::Instance();
    return users && users->IsLoggedIn();
}

// When this returns true the live service exists and is connected, which is why callers then use
// LiveService::Instance() without a null check.
bool CanAskGateway() {
    LiveService* live = Singleton<LiveService>::HasInstance() ? LiveService::Instance() : nullptr;
    return LoggedIn() && live && live->IsConnected();
}

void ShowError(const std::string& text) {
    if (PopupMessageService* toasts = PopupMessageService::Instance()) toasts->ShowError(text);
}

// Resets the rows, then gives row i item i, making rows from the template as needed.
template <class Row, class Item, class Make, class Assign>
void FillRows(std::vector<engine::Ref<Row>>& rows, const std::vector<Item>& items, engine::Transform* parent,
              const Make& make, const Assign& assign) {
    // Resetting all rows first keeps the surplus hidden: with five rows and three items, rows 3
    // and 4 stay reset.
    for (auto& r : rows)
        if (Row* row = r.Get()) row->ResetEntry();
    for (size_t i = 0; i < items.size(); ++i) {
        Row* row = i < rows.size() ? rows[i].Get() : nullptr;
        if (i >= rows.size()) {
            row = parent && make ? make(*parent) : nullptr;
            // A null row is stored as well, so that rows[i] still lines up with items[i]. Later
            // fills skip such a slot and do not try to create it again.
            rows.emplace_back(row);
        }
        if (!row) continue;
        assign(*row, items[i]);
        row->UpdateEntry();
    }
}

}  // namespace

void HUDFriendsGroup::UpdateEntries() {
    if (!friendsData || friendsData->empty()) {
        for (auto& r : friendsEntries)
            if (HUDFriendEntry* row = r.Get()) row->ResetEntry();
        // The empty-list object is for logged-in users; when logged out, neither rows nor that
        // object are shown.
        SetNoInformation(LoggedIn());
        return;
    }
    SetNoInformation(false);
    engine::Ref<HUDFriendsGroup> self(this);
    // Capturing by reference works here because FillRows calls make before this method returns.
    // The handler stored in the row lives longer, so it copies self instead.
    auto make = [&](engine::Transform& parent) -> HUDFriendEntry* {
        HUDFriendEntry* row = entry(parent);
        if (row)
            row->OnRemoveFriend = [self](HUDFriendEntry& r) {
                if (HUDFriendsGroup* g = self.Get()) g->RemoveFriend(r);
            };
        return row;
    };
    FillRows(friendsEntries, *friendsData, entriesParent.Get(), entry ? std::function(make) : nullptr,
             [](HUDFriendEntry& row, const ApiFriend& f) { row.SetFriendInfo(f); });
    // Sorting has to follow FillRows, because UpdateEntry is what brings each playerStatus up to
    // date. The order is that of the enum's numeric values, missing rows count as offline, and the
    // stable sort keeps rows of equal status in their existing order.
    std::stable_sort(friendsEntries.begin(), friendsEntries.end(), [](const auto& a, const auto& b) {
        auto status = [](const engine::Ref<HUDFriendEntry>& r) {
            return r.Get() ? static_cast<int>(r->PlayerStatus()) : static_cast<int>(PlayerStatusEnum::offline);
        };
        return status(a) < status(b);
    });
    // Copies the sorted order to the transforms, since reordering the vector alone does not move
    // anything in the scene.
    for (size_t i = 0; i < friendsEntries.size(); ++i)
        if (HUDFriendEntry* row = friendsEntries[i].Get()) row->GetTransform().SetSiblingIndex(static_cast<int>(i));
}

void HUDFriendsGroup::RemoveFriend(HUDFriendEntry& row) {
    PopupConfirmationEvent ask;
    ask.popupType = PopupType::Confirmation;
    ask.description = TranslateOrKey(REMOVE_FRIEND_POPUP_DESCRIPTION,
                                     row.GetApiFriend() ? row.GetApiFriend()->GetFullUserName() : "");
    ask.confirmButtonText = TranslateOrKey("remove");
    ask.cancelButtonText = TranslateOrKey("cancel");
    engine::Ref<HUDFriendsGroup> self(this);
    engine::Ref<HUDFriendEntry> target(&row);
    // Runs only once the user confirms, possibly much later. The connection is therefore checked
    // here and not when the popup opens, and the group and the row are held as Refs that may have
    // become null.
    ask.onConfirm = [self, target] {
        if (!CanAskGateway()) {
            ShowError(TranslateOrKey("error_ocurred"));
            return;
        }
        HUDFriendEntry* r = target.Get();
        if (r && r->apiFriend) LiveService::Instance()->DeleteFriend(r->apiFriend->id);
        if (r) r->apiFriend.reset();
        if (HUDFriendsGroup* g = self.Get()) g->UpdateEntries();
    };
    RaiseEvent(ask);
}

void HUDFriendsRequestsGroup::UpdateEntries() {
    if (!requestsData || requestsData->empty()) {
        for (auto& r : friendRequestsEntries)
            if (HUDFriendRequestEntry* row = r.Get()) row->ResetEntry();
        SetNoInformation(LoggedIn());
        return;
    }
    SetNoInformation(false);
    engine::Ref<HUDFriendsRequestsGroup> self(this);
    auto make = [&](engine::Transform& parent) -> HUDFriendRequestEntry* {
        HUDFriendRequestEntry* row = entry(parent);
        if (row) {
            row->OnAcceptFriendRequest = [self](HUDFriendRequestEntry& r) {
                if (HUDFriendsRequestsGroup* g = self.Get()) g->AcceptFriendRequest(r);
            };
            row->OnRejectFriendRequest = [self](HUDFriendRequestEntry& r) {
                if (HUDFriendsRequestsGroup* g = self.Get()) g->RejectFriendRequest(r);
            };
        }
        return row;
    };
    // Requests are not sorted afterwards, so rows follow the order of requestsData.
    FillRows(friendRequestsEntries, *requestsData, entriesParent.Get(), entry ? std::function(make) : nullptr,
             [](HUDFriendRequestEntry& row, const ApiFriendRequest& r) { row.SetFriendRequestInfo(r); });
}

void HUDFriendsRequestsGroup::AcceptFriendRequest(HUDFriendRequestEntry& row) { Answer(row, true); }
void HUDFriendsRequestsGroup::RejectFriendRequest(HUDFriendRequestEntry& row) { Answer(row, false); }

// Common path of both answers. Without a login or connection it shows an error and leaves the
// request on the row, so the user can try again.
void HUDFriendsRequestsGroup::Answer(HUDFriendRequestEntry& row, bool accept) {
    if (!CanAskGateway()) {
        ShowError("An error has ocurred.");
        return;
    }
    if (!row.apiFriendRequest) return;
    LiveService* live = LiveService::Instance();
    if (accept)
        live->AcceptFriendRequest(row.apiFriendRequest->id);
    else
        live->RejectFriendRequest(row.apiFriendRequest->id);
    // Must come after the calls above, which still read the id from this record.
    row.apiFriendRequest.reset();
    UpdateEntries();
}
