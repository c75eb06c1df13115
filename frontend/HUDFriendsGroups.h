/*
 * Keeps the data of each list apart from its rows: the setters store a copy, and UpdateEntries
 * must be called afterwards to show it. Rows are created through the entry callback and kept for
 * the next fill, so the row vectors grow to the longest list drawn and UpdateEntries never
 * shortens them.
 */
#pragma once
// The groups of the friends panels: the friends list and the pending requests, each with its
// pooled rows and its empty-list object.
#include <functional>
#include <optional>
#include <vector>

#include "frontend/HUDFriendEntries.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

class HUDFriendsGroupBase : public UIComponent {
public:
    engine::Ref<engine::Transform> entriesParent;
    engine::Ref<engine::GameObject> noInformation;

    virtual void UpdateEntries() = 0;
    void SetNoInformation(bool shown) {
        if (engine::GameObject* g = noInformation.Get()) g->SetActive(shown);
    }
};

class HUDFriendsGroup : public HUDFriendsGroupBase {
public:
    static constexpr const char* REMOVE_FRIEND_POPUP_DESCRIPTION = "Remove friend text";

    // Creates a row under the given parent. If it is empty or returns null, the item concerned
    // gets no row.
    std::function<HUDFriendEntry*(engine::Transform& parent)> entry;
    std::vector<engine::Ref<HUDFriendEntry>> friendsEntries;
    // An unset list and an empty list are drawn alike.
    std::optional<std::vector<ApiFriend>> friendsData;

    void SetFriendsData(const std::optional<std::vector<ApiFriend>>& list) { friendsData = list; }
    void UpdateEntries() override;
    void RemoveFriend(HUDFriendEntry& row);
};

class HUDFriendsRequestsGroup : public HUDFriendsGroupBase {
public:
    std::function<HUDFriendRequestEntry*(engine::Transform& parent)> entry;
    std::vector<engine::Ref<HUDFriendRequestEntry>> friendRequestsEntries;
    std::optional<std::vector<ApiFriendRequest>> requestsData;

    void SetRequestsData(const std::optional<std::vector<ApiFriendRequest>>& list) { requestsData = list; }
    void UpdateEntries() override;
    void AcceptFriendRequest(HUDFriendRequestEntry& row);
    void RejectFriendRequest(HUDFriendRequestEntry& row);

private:
    // Sends an acceptance when accept is true and a rejection when it is false.
    void Answer(HUDFriendRequestEntry& row, bool accept);
};
