/*
 * Fills the quests popup from the request that SetPopup stored. OnOpen calls Render, which shows
 * either the guest notice or the sections, passes each section its quests and texts, and then
 * schedules a rebuild of the column. Sections are kept by key and reused when the popup opens
 * again.
 */
#include "meta/QuestsPopup.h"

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "ui/Layout.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"

void QuestsPopup::OnInit() {
    UIPopupOf<PopupQuestsEvent>::OnInit();
    if (engine::GameObject* g = layout::FindObject(GetTransform(), "QuestsSectionsContent"))
        sectionsParent = &g->GetTransform();
    notloggedIn = layout::FindObject(GetTransform(), "NotLoggedIn");
    // Registered for the popup's whole life, not just while it is open; OnDestroy removes it.
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, &QuestsPopup::OnLiveServiceDisconnetced);
}

void QuestsPopup::OnDestroy() {
    UIPopupOf<PopupQuestsEvent>::OnDestroy();
    if (Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance())
            bus->RemoveListener(this, &QuestsPopup::OnLiveServiceDisconnetced);
}

void QuestsPopup::OnOpen() {
    UIPopupOf<PopupQuestsEvent>::OnOpen();
    Render();
}

// Null for a key never loaded and also for a section since destroyed, which makes
// GetOrLoadQuestSection create a new one.
QuestSection* QuestsPopup::Section(const std::string& key) const {
    auto it = questSections.find(key);
    return it == questSections.end() ? nullptr : it->second.Get();
}

QuestSection* QuestsPopup::GetOrLoadQuestSection(const std::string& key) {
    if (QuestSection* s = Section(key)) return s;
    engine::Transform* parent = sectionsParent ? sectionsParent.Get() : &GetTransform();
    auto* section = GetEngine().Instantiate<QuestSection>(QuestSection::kTemplate, parent);
    if (!section) return nullptr;
    section->GetGameObject().SetName("Section<" + key + ">");
    // The key serves as the title until Render sets the real one.
    section->SetSectionName(key);
    questSections[key] = section;
    return section;
}

void QuestsPopup::Render() {
    UserService* users = UserService::Instance();
    const bool guest = !users || !users->IsLoggedIn();
    if (notloggedIn) notloggedIn->SetActive(guest);
    if (sectionsParent) sectionsParent->GetGameObject().SetActive(!guest);
    // A guest's sections are neither created nor updated; their parent is simply switched off.
    if (guest) return;
    for (const auto& [key, data] : sectionKeyToData) {
        QuestSection* section = GetOrLoadQuestSection(key);
        if (!section) continue;
        // The data goes in before the section is shown or marked, so its next redraw already uses
        // the new quests.
        section->SetQuests(data.quests);
        section->SetSectionName(data.sectionName);
        section->SetTimerDescription(data.sectionTimerDescription);
        // An empty section is hidden here at once, without waiting for its own Render to ask for
        // it.
        if (data.quests.empty())
            section->Hide(false);
        else if (section->IsVisible())
            section->MarkDirty(QuestSectionFlags::Data);
        else
            section->Show(false);
    }
    BuildUI();
}

void QuestsPopup::BuildUI() {
    TimeManager* time = TimeManager::Instance();
    if (!time) return;
    // A copy of the Ref is captured, so the callbacks do not depend on the popup still being
    // there.
    engine::Ref<engine::Transform> parent = sectionsParent;
    time->Defer([parent] {
        TimeManager* later = TimeManager::Instance();
        if (!later) return;
        later->Defer([parent] {
            // The cast gives null both when the parent is gone and when it is a plain Transform;
            // the rebuild is then skipped.
            if (auto* rt = dynamic_cast<ui::RectTransform*>(parent.Get()))
                ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
        });
    });
}
