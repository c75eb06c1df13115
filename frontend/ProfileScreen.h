#pragma once
// The profile screen: the user's statistics from the backend (fetched at most once every 30
// seconds of play time) and the logout button.
#include <vector>

#include "online/records/ApiGetProfileResponse.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIWidget.h"

class HUDProfileStatEntry;

class ProfileScreen : public UIWidget {
public:
    static constexpr float kFetchInterval = 30.0f;

    float nextFetchAt = 0;
    engine::Ref<ui::RectTransform> statsContiner;
    std::vector<engine::Ref<HUDProfileStatEntry>> statEntries;

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void FetchProfileInfo();
    void OnProfileUpdated(const ApiGetProfileResponse& e);
    void CleanStatsEntries();
    void OnTriggerLogout();

protected:
    void OnDestroy() override;
};
