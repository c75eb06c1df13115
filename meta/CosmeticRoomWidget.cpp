#include "meta/CosmeticRoomWidget.h"

#include "characters/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "online/UserService.h"

void CosmeticRoomWidget::OnInit() {
    UIWidget::OnInit();
    if (UserService* users = UserService::Instance()) currentGender = users->GetBodyGender();
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, &CosmeticRoomWidget::OnGamePlayerConfig);
}

void CosmeticRoomWidget::OnDestroy() {
    UIWidget::OnDestroy();
    if (Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance())
            bus->RemoveListener(this, &CosmeticRoomWidget::OnGamePlayerConfig);
}

void CosmeticRoomWidget::OnCosmeticEntrySelected(const DataCosmetic& cosmetic) {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    LocalPlayerCosmeticEquippedEvent e;
    e.gender = currentGender;
    e.id = cosmetic.id;
    bus->Trigger(e);
}

void CosmeticRoomWidget::OnGenderTypeUpdated() {
    currentGender = currentGender == DataCosmeticGender::Male ? DataCosmeticGender::Female : DataCosmeticGender::Male;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    LocalPlayerCosmeticEquippedEvent e;
    e.gender = currentGender;
    e.id = -1;  // only the body type changed
    bus->Trigger(e);
}

void CosmeticRoomWidget::OnSetRandomOutfit() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    LocalPlayerOutfitEquippedEvent e;
    if (DataService* data = DataService::Instance()) e.outfit = data->GetRandomOutfit(true);
    bus->Trigger(e);
}

void CosmeticRoomWidget::OnGamePlayerConfig(const GamePlayerConfigEvent& e) {
    if (!GameRunner::Exists() || !IsVisible()) return;
    GamePlayer* local = GameRunner::Current()->LocalPlayer();
    if (local && local->id == e.id) RenderItems();
}
