#pragma once
// The quests popup: one titled section per key of the request, in the request's order; a guest
// sees only the not-logged-in notice. Hides whenever the live gateway disconnects.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "meta/QuestSection.h"
#include "online/LiveServiceEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/PopupRequests.h"
#include "ui/UIPopup.h"

class QuestsPopup : public UIPopupOf<PopupQuestsEvent> {
public:
    void OnInit() override;
    void SetPopup(const PopupQuestsEvent& e) override { sectionKeyToData = e.sectionKeyToData; }
    void Render();
    // Rebuilds the sections' column after two frames, once the sections have their sizes.
    void BuildUI();
    QuestSection* GetOrLoadQuestSection(const std::string& key);
    QuestSection* Section(const std::string& key) const;

    engine::Ref<engine::Transform> sectionsParent;
    engine::Ref<engine::GameObject> notloggedIn;

protected:
    void OnOpen() override;
    void OnDestroy() override;

private:
    void OnLiveServiceDisconnetced(const LiveServiceDisconnectedEvent&) { Hide(false); }

    std::map<std::string, engine::Ref<QuestSection>> questSections;
    std::vector<std::pair<std::string, QuestSectionData>> sectionKeyToData;
};
