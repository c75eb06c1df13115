#include "core/input/InputGameActions.h"

#include <limits>

#include "core/EventManager.h"
#include "core/MatchReach.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "fishing/FishingInventoryWidget.h"
#include "hud/EmotesMenu.h"
#include "hud/GameSettingsWidget.h"
#include "hud/HUDChatInput.h"
#include "hud/HUDMinimap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"

namespace {
template <class T>
T* Cached(engine::Ref<T>& ref) {
    if (!ref) ref = UIWidget::FindWidget<T>();
    return ref.Get();
}
}  // namespace

HUDChatInput* InputGameActions::ChatInput() { return Cached(chatInput_); }
HUDMinimap* InputGameActions::Minimap() { return Cached(minimap_); }
FishingInventoryWidget* InputGameActions::FishInventory() { return Cached(fishInventory_); }

void InputGameActions::OnMouseClickPressed(engine::Vector2 mousePosition, int32_t mask) {
    PressMouse();
    if (IsPointerOverBlockingObject(mousePosition)) return;
    if (HUDChatInput* chat = ChatInput()) chat->OnTriggerInputClose();
    if (IsWalkingToPointer()) return;
    PickAndUseClicked(mask);
}

void InputGameActions::OnMouseRightClickPressedAtInputBlocked(engine::Vector2, int32_t) {
    HUDChatInput* chat = ChatInput();
    if (chat && chat->IsVisible()) chat->OnTriggerInputClose();
}

void InputGameActions::OnKillKeyPressed() {
    const GameRunner* runner = GameRunner::Current();
    const GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    if (!local) return;
    const engine::Vector3 at = local->Position();
    const GamePlayer* victim = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& [id, ref] : runner->Players()) {
        const GamePlayer* p = ref.Get();
        if (!p || p == local) continue;
        if (!MatchReach::MurderReaches(at, p->Position(), runner->MurderDistance()) || p->isDead || p->IsTurncloak())
            continue;
        const float d = MatchReach::Distance(p->Position(), at);
        if (d < best) {
            best = d;
            victim = p;
        }
    }
    if (!victim) return;
    InputMurderPlayerEvent e;
    e.targetId = victim->id;
    RaiseEvent(e);
}

void InputGameActions::OnReportKeyPressed() {
    const GameRunner* runner = GameRunner::Current();
    const GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    if (!local) return;
    const engine::Vector3 at = local->Position();
    uint8_t target = 0;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& [victimId, position] : runner->Bodies()) {
        if (!MatchReach::ReportReaches(at, position)) continue;
        const float d = MatchReach::Distance(position, at);
        if (d < best) {
            best = d;
            target = victimId;
        }
    }
    if (target == 0) return;
    InputReportBodyEvent e;
    e.targetId = target;
    RaiseEvent(e);
}

void InputGameActions::OnMapKeyPressed() {
    const GameRunner* runner = GameRunner::Current();
    if (runner && runner->CurrentState() == GameState::Lobby) return;
    HUDMinimap* minimap = Minimap();
    if (!minimap) return;
    if (minimap->IsVisible()) minimap->Hide(false);
    else minimap->Show(false);
}

void InputGameActions::OnEnterKeyPressed() {
    Raise(InputEnterEvent{});
    const GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    const GamePlayer* local = runner->LocalPlayer();
    if (runner->CurrentState() == GameState::InGame && local && !local->isDead) return;
    HUDChatInput* chat = ChatInput();
    if (!chat) return;
    if (!chat->IsVisible()) {
        chat->Show(false);
        return;
    }
    chat->Focus(true);
    chat->OnTriggerSubmitText();
}

void InputGameActions::OnBlindKeyPressed() { Raise(InputBlindNearbyPlayersEvent{}); }

void InputGameActions::OnInventoryKeyPressed() {
    const GameRunner* runner = GameRunner::Current();
    if (!runner || runner->Mode() != GameMode::Fishing) return;
    if (FishingInventoryWidget* inventory = FishInventory()) inventory->Show(false);
}

GameSettingsWidget* InputGameActions::Settings() { return Cached(settings_); }

bool InputGameActions::SomethingTakesTheBackKey() {
    const InputService* input = InputService::Instance();
    if (input && (input->ShouldBlockKeyBoardInputs() || input->GetIsMinimapOpen())) return true;
    const FishingInventoryWidget* inventory = FishInventory();
    if (inventory && inventory->IsVisible()) return true;
    const EmotesMenu* emotes = Cached(emotes_);
    if (emotes && emotes->IsVisible()) return true;
    const HUDChatInput* chat = ChatInput();
    return chat && chat->ClosesOnBack();
}

void InputGameActions::OnBackKeyPressed() {
    if (!SomethingTakesTheBackKey())
        if (GameSettingsWidget* settings = Settings()) {
            settings->Show(false);
            return;
        }
    InputSceneActions::OnBackKeyPressed();
}
