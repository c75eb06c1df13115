/*
 * Requests the user's profile whenever the screen is shown, at a limited rate, and lists the
 * returned statistics as rows borrowed from the object pool. A new answer first gives back the old
 * rows through CleanStatsEntries, and so does destruction. A failed request hides the statistics
 * container until a later answer succeeds.
 */
#include "frontend/ProfileScreen.h"

#include "core/Logger.h"
#include "core/TransformExtensions.h"
#include "core/pools/PoolManager.h"
#include "frontend/FrontendPrefabs.h"
#include "frontend/HUDProfileStatEntry.h"
#include "online/ApiService.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"

void ProfileScreen::OnInit() {
    UIWidget::OnInit();
    // The string has to match the object's name exactly, odd spelling included. If nothing is
    // found, OnProfileUpdated stops before making rows.
    if (engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), "StatsContiner"))
        statsContiner = t->GetGameObject().GetComponent<ui::RectTransform>();
}

void ProfileScreen::Show(bool skipAnimation) {
    UIWidget::Show(skipAnimation);
    FetchProfileInfo();
}

void ProfileScreen::FetchProfileInfo() {
    const float now = GetEngine().GetTime().GameTime();
    if (now < nextFetchAt) return;
    // Counted from the request, not the answer, so a failed request waits too. A fetch at 100
    // seconds sets 130: showing the screen at 120 does nothing, at 130 it fetches again.
    nextFetchAt = now + kFetchInterval;
    ApiService* api = ApiService::Instance();
    UserService* users = UserService::Instance();
    if (!api || !users) return;
    // The answer may come after the screen is destroyed, so both callbacks test this reference
    // before touching it.
    engine::Ref<ProfileScreen> self(this);
    api->GetProfile(
        users->GetFullUsername(),
        [self](const ApiGetProfileResponse& e) {
            if (ProfileScreen* s = self.Get()) s->OnProfileUpdated(e);
        },
        [self](const ApiError& error) {
            Logger::Error("Failed getting user profile: {0}", error.message);
            if (ProfileScreen* s = self.Get())
                if (ui::RectTransform* c = s->statsContiner.Get()) c->GetGameObject().SetActive(false);
        });
}

void ProfileScreen::OnProfileUpdated(const ApiGetProfileResponse& e) {
    // Old rows go back first; otherwise each answer would add its rows below the previous ones.
    CleanStatsEntries();
    ui::RectTransform* container = statsContiner.Get();
    if (!container) return;
    container->GetGameObject().SetActive(true);
    PoolManager* pools = PoolManager::Instance();
    if (!pools) return;
    for (const auto& [name, value] : e.stats) {
        engine::GameObject* row = pools->GetObject(FrontendPrefabs::kStatEntry, &container->GetTransform());
        auto* entry = row ? row->GetComponent<HUDProfileStatEntry>() : nullptr;
        if (!entry) continue;
        entry->Init();
        entry->SetStat(name, value);
        // Remembered so that CleanStatsEntries can return the row to the pool.
        statEntries.emplace_back(entry);
        entry->Show(false);
    }
}

void ProfileScreen::CleanStatsEntries() {
    // During shutdown the pool may already be gone; the list is then only cleared.
    if (Singleton<PoolManager>::HasInstance()) {
        if (PoolManager* pools = PoolManager::Instance()) {
            for (auto& entry : statEntries)
                if (HUDProfileStatEntry* row = entry.Get())
                    pools->ReleaseObject(engine::Ref<engine::GameObject>(&row->GetGameObject()));
        }
    }
    statEntries.clear();
}

void ProfileScreen::OnTriggerLogout() {
    if (UserService* users = UserService::Instance()) users->LogoutUser(true);
}

void ProfileScreen::OnDestroy() {
    // The rows are returned while the screen is still whole, before the base class tears down.
    CleanStatsEntries();
    UIWidget::OnDestroy();
}
