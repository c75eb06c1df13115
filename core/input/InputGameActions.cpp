/*
 * Turns the clicks and keys of the match scene into widget calls and bus events. Widgets are found
 * on first use and kept in references, and a handler skips a widget that cannot be found. The
 * kill, report and blind keys only raise events, while the map, Enter, inventory and back keys
 * also look at the match state or at what is open.
 */
#include "core/input/InputGameActions.h"

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "core/input/InputTargetKeyEvents.h"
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
    // A failed search leaves the reference empty, so the next call searches again.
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
    // Comes before the walking test, so a click off the UI closes the chat even when it only
    // steers the player.
    if (HUDChatInput* chat = ChatInput()) chat->OnTriggerInputClose();
    if (IsWalkingToPointer()) return;
    // Unlike the base class, this does not test HasCurrentAction, so a click can replace the
    // interactable in use.
    PickAndUseClicked(mask);
}

void InputGameActions::OnMouseRightClickPressedAtInputBlocked(engine::Vector2, int32_t) {
    HUDChatInput* chat = ChatInput();
    if (chat && chat->IsVisible()) chat->OnTriggerInputClose();
}

// The match picks the targets of these keys.
void InputGameActions::OnKillKeyPressed() { RaiseEvent(InputKillKeyEvent{}); }

void InputGameActions::OnReportKeyPressed() { RaiseEvent(InputReportKeyEvent{}); }

void InputGameActions::OnMapKeyPressed() {
    const GameRunner* runner = GameRunner::Current();
    if (runner && runner->CurrentState() == GameState::Lobby) return;
    HUDMinimap* minimap = Minimap();
    if (!minimap) return;
    if (minimap->IsVisible())
        minimap->Hide(false);
    else
        minimap->Show(false);
}

void InputGameActions::OnEnterKeyPressed() {
    Raise(InputEnterEvent{});
    const GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    const GamePlayer* local = runner->LocalPlayer();
    // A living player in a running round stops here and gets no chat; a dead one, or anyone
    // outside InGame, goes on.
    if (runner->CurrentState() == GameState::InGame && local && !local->isDead) return;
    HUDChatInput* chat = ChatInput();
    if (!chat) return;
    // The first press only opens the chat; a press while it is open submits the text.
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
    // The minimap is asked for separately because ShouldBlockKeyBoardInputs does not cover it.
    if (input && (input->ShouldBlockKeyBoardInputs() || input->GetIsMinimapOpen())) return true;
    const FishingInventoryWidget* inventory = FishInventory();
    if (inventory && inventory->IsVisible()) return true;
    const EmotesMenu* emotes = Cached(emotes_);
    if (emotes && emotes->IsVisible()) return true;
    const HUDChatInput* chat = ChatInput();
    return chat && chat->ClosesOnBack();
}

void InputGameActions::OnBackKeyPressed() {
    // Opening the settings raises no InputBackEvent, so listeners to that event do not react to
    // the same press. The event goes out when something open takes the key or no settings widget
    // exists.
    if (!SomethingTakesTheBackKey())
        if (GameSettingsWidget* settings = Settings()) {
            settings->Show(false);
            return;
        }
    InputSceneActions::OnBackKeyPressed();
}
