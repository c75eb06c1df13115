#include "fishing/HUDFishingData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/TransformExtensions.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

int HUDFishingData::GetExperienceValueByLevel(int level) {
    const float v = std::floor(std::pow(float(level), 2.857143f) / 0.65f);
    return int(std::max(0.0f, v));
}

float HUDFishingData::LevelFill(int level, int experience) {
    const int from = GetExperienceValueByLevel(level);
    const int to = GetExperienceValueByLevel(level + 1);
    const int diff = experience - from;
    float t = to > from ? std::clamp(float(diff) / float(to - from), 0.0f, 1.0f) : 0.0f;
    // A started level always shows a sliver.
    if (diff > 0) t = std::max(0.03f, t);
    return t;
}

void HUDFishingData::OnInit() {
    UIComponent::OnInit();
    auto find = [this](const char* name) { return TransformExtensions::FindRecursive(&GetTransform(), name); };
    if (auto* t = find("CreditsLabel")) creditsLabel_ = t->GetGameObject().GetComponent<ui::Text>();
    if (auto* t = find("LevelLabel")) levelLabel_ = t->GetGameObject().GetComponent<ui::Text>();
    if (auto* t = find("ProgressFill")) {
        levelProgressFill_ = t->GetGameObject().GetComponent<ui::RectTransform>();
        if (auto* parent = t->Parent())
            if (auto* prt = parent->GetGameObject().GetComponent<ui::RectTransform>())
                levelProgressWidth = prt->SizeDelta().x - 2;
    }
    if (auto* c = creditsLabel_.Get()) c->SetText("0");
    SetBar(0, 1);
    if (auto* events = EventManager::Instance()) events->AddListener(this, &HUDFishingData::OnFishingUpdated);
}

void HUDFishingData::OnDestroy() {
    UIComponent::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &HUDFishingData::OnFishingUpdated);
}

void HUDFishingData::OnUpdate() {
    UIComponent::OnUpdate();
    auto* runner = GameRunner::Current();
    if (runner && runner->Mode() != GameMode::Fishing && IsVisible()) Hide(true);
}

float HUDFishingData::ShownFill() const {
    auto* fill = levelProgressFill_.Get();
    return fill && levelProgressWidth > 0 ? fill->SizeDelta().x / levelProgressWidth : 0.0f;
}

void HUDFishingData::SetBar(float fill, int level) {
    if (auto* bar = levelProgressFill_.Get()) bar->SetSizeDelta({levelProgressWidth * fill, bar->SizeDelta().y});
    if (auto* label = levelLabel_.Get()) label->SetText("Lv " + std::to_string(level));
}

void HUDFishingData::OnFishingUpdated(const LocalPlayerFishingUpdatedEvent& e) {
    if (auto* c = creditsLabel_.Get()) c->SetText(std::to_string(e.fishingCredits));
    if (e.fishingExperience == currentFishingPlayerExperience) return;
    if (e.fishingLevel != currentFishingPlayerLevel) {
        currentLevelMinExperience = GetExperienceValueByLevel(e.fishingLevel);
        nextLevelMinExperience = GetExperienceValueByLevel(e.fishingLevel + 1);
    }
    SetBar(LevelFill(e.fishingLevel, e.fishingExperience), e.fishingLevel);
    currentFishingPlayerLevel = e.fishingLevel;
    currentFishingPlayerExperience = e.fishingExperience;
}
