/*
 * Whether apiPartyPlayer is set decides how the slot looks and whether it reacts to clicks.
 * SetApiPartyData redraws at once, but drawing a member does not touch the outdated mark, so
 * ValidateVersionOutdated has to be called after it to bring the mark up to date.
 */
#pragma once
// One fixed slot of the party screen: a member, or the invite look of an empty slot.
#include <optional>
#include <string>

#include "frontend/HUDPartyEntryBase.h"
#include "online/UserUpdatedEvent.h"
#include "online/records/ApiPartyPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

class HUDPartySlot : public HUDPartyEntryBase {
public:
    engine::Ref<ui::CanvasGroup> inviteGroup;
    engine::Ref<ui::CanvasGroup> PlayerGroup;
    engine::Ref<ui::Image> playerAvatar;
    engine::Ref<ui::Image> background;
    engine::Color backgroundPlayer{0.25f, 0.4f, 0.65f, 1};
    engine::Color backgroundInvite{0.2f, 0.24f, 0.32f, 1};
    engine::Ref<engine::GameObject> outdatedObject;
    std::optional<ApiPartyPlayer> apiPartyPlayer;
    engine::Ref<ui::Button> slotButton;
    // Guards the one-time setup and tells OnDestroy whether there may be a listener to remove.
    bool isInitialized = false;

    void SetApiPartyData(const std::optional<ApiPartyPlayer>& player);
    virtual void UpdateView();
    void ValidateVersionOutdated(const std::string& currentVersion);
    // An empty slot is never the leader.
    bool IsLeader() const { return apiPartyPlayer && apiPartyPlayer->isLeader; }
    void ResetEntry() override;
    void SetAvatar(const std::string& avatarSku);
    void Initialize();
    void CheckIfCanTriggerPopup();

protected:
    // Data may arrive before or after creation; whichever comes first does the setup.
    void OnCreate() override { Initialize(); }
    void OnDestroy() override;

private:
    void OnUserUpdatedEvent(const UserUpdatedEvent& e);
};
