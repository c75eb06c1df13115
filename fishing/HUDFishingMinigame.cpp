#include "fishing/HUDFishingMinigame.h"

#include "core/EventManager.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"

namespace {
GamePlayer* LocalPlayer() {
    auto* runner = GameRunner::Current();
    return runner ? runner->LocalPlayer() : nullptr;
}
}  // namespace

void HUDFishingMinigame::OnInit() {
    UIWidgetOf::OnInit();
    if (auto* events = EventManager::Instance()) events->AddListener(this, &HUDFishingMinigame::OnFishHooked);
}

void HUDFishingMinigame::OnDestroy() {
    UIWidgetOf::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &HUDFishingMinigame::OnFishHooked);
}

void HUDFishingMinigame::OnUpdate() {
    UIWidgetOf::OnUpdate();
    if (IsDirty()) MarkClean();
}

void HUDFishingMinigame::OnFishHooked(const GamePlayerFishHookedEvent& e) {
    GamePlayer* local = LocalPlayer();
    if (!local || e.player != local) return;
    fishId = e.fishId;
    fishWeight = e.fishWeight;
    expiresAt = e.expiresAt;
    MarkDirty(HUDFishingMinigameFlag::Fish);
    Show(false);
}

void HUDFishingMinigame::RaiseFishLost() {
    GamePlayer* local = LocalPlayer();
    if (!local) return;
    GamePlayerFishLostEvent e;
    e.player = local;
    RaiseEvent(e);
}

void HUDFishingMinigame::OnFishEscaped() {
    RaiseFishLost();
    Hide(false);
}

void HUDFishingMinigame::OnCatchAction() {
    if (GamePlayer* local = LocalPlayer()) local->networkObject.Send("CatchHookedFish");
    Hide(false);
}

void HUDFishingMinigame::OnPullAction() {
    RaiseFishLost();
    if (GamePlayer* local = LocalPlayer()) local->networkObject.Send("PullFishingRod");
    Hide(false);
}
