#pragma once
// The menu's quests button: its badge counts the fishing quests ready to claim; a click opens the
// quests popup.
#include <optional>
#include <vector>

#include "frontend/HUDNotifications.h"
#include "frontend/UIButtonGuestBlocker.h"
#include "online/LiveServiceEvents.h"
#include "online/records/ApiQuest.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class QuestMenuButton : public engine::Component {
public:
    void UpdateQuests();
    void Render() { RenderNotifications(); }
    void RenderNotifications();
    // A logged-in click: opens the quests popup with the live service's quests, the fishing ones
    // as the daily section and the others in a section of their own.
    void OnQuestButtonClick();

    engine::Ref<UIButtonGuestBlocker> buttonGuestBlocker;
    engine::Ref<HUDNotifications> notifications;
    std::optional<std::vector<ApiQuest>> quests;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnQuestsUpdated(const LiveServiceQuestsUpdatedEvent&);
    int clickListener_ = -1;
    bool listening_ = false;
};
