/*
 * Fills the wheel's slices from a list of emote ids and turns a selected slice into a TriggerEmote
 * call with the slice's index. The list comes from the user service at start and from
 * LocalPlayerEmotesUpdatedEvent later, both through SetEmotesEquiped. The wheel opens and closes
 * on InputOpenEmoteMenuEvent, which it hears from OnInit until OnDestroy.
 */
#include "hud/EmotesMenu.h"

#include "match/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "hud/EmoteMenuEntry.h"
#include "online/UserService.h"

void EmotesMenu::OnInit() {
    RadialMenu::OnInit();
    if (Singleton<UserService>::HasInstance())
        if (UserService* users = UserService::Instance()) SetEmotesEquiped(users->GetEmotesEquipped());
    // Multiplies the scale already set, so a second run would compound: 1.2 * 1.2 = 1.44.
    GetTransform().SetLocalScale(GetTransform().LocalScale() * kScale);
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &EmotesMenu::OnOpenEmoteMenu);
        events->AddListener(this, &EmotesMenu::OnEmotesUpdated);
    }
}

void EmotesMenu::OnDestroy() {
    RadialMenu::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &EmotesMenu::OnOpenEmoteMenu);
        events->RemoveListener(this, &EmotesMenu::OnEmotesUpdated);
    }
}

// A second press of the wheel's button or key closes it.
void EmotesMenu::OnOpenEmoteMenu(const InputOpenEmoteMenuEvent&) {
    if (IsVisible())
        Hide(false);
    else
        Show(false);
}

void EmotesMenu::OnEmotesUpdated(const LocalPlayerEmotesUpdatedEvent& e) { SetEmotesEquiped(e.emotesIds); }

void EmotesMenu::SetEmotesEquiped(const std::vector<int32_t>& ids) {
    emotesEquipped = ids;
    DataService* data = DataService::Instance();
    for (size_t i = 0; i < ids.size() && i < entries.size(); ++i) {
        auto* entry = dynamic_cast<EmoteMenuEntry*>(entries[i].Get());
        if (!entry) continue;
        // A negative id or an absent data service gives null, which empties the slot.
        entry->SetData(ids[i] >= 0 && data ? data->GetEmoteDanceById(ids[i]) : nullptr);
    }
}

void EmotesMenu::OnSelectEntry() {
    // The index and whether it can be picked are read before the base call, so nothing that call
    // changes in the wheel can alter the choice.
    const int index = currentEntryIndex;
    RadialMenuEntry* entry =
        index >= 0 && index < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(index)].Get() : nullptr;
    const bool pick = entry && entry->IsInteractable();
    RadialMenu::OnSelectEntry();
    if (pick)
        if (InputService* input = InputService::Instance()) input->TriggerEmote(index);
}
