#include "hud/EmotesMenu.h"

#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "hud/EmoteMenuEntry.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "online/UserService.h"

void EmotesMenu::OnInit() {
    RadialMenu::OnInit();
    if (auto* events = EventManager::Instance()) events->AddListener(this, &EmotesMenu::OnOpenEmoteMenu);
}

void EmotesMenu::OnDestroy() {
    RadialMenu::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &EmotesMenu::OnOpenEmoteMenu);
}

void EmotesMenu::OnOpenEmoteMenu(const InputOpenEmoteMenuEvent&) {
    if (IsVisible()) return;
    RefreshEntries();
    Show(false);
}

std::vector<int32_t> EmotesMenu::EquippedEmotes() {
    GameRunner* runner = GameRunner::Current();
    if (GamePlayer* local = runner ? runner->LocalPlayer() : nullptr; local && !local->emotesIds.empty())
        return local->emotesIds;
    if (UserService* users = UserService::Instance()) return users->GetEmotesEquipped();
    return {};
}

void EmotesMenu::RefreshEntries() {
    const std::vector<int32_t> ids = EquippedEmotes();
    DataService* data = DataService::Instance();
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* entry = dynamic_cast<EmoteMenuEntry*>(entries[i].Get());
        if (!entry) continue;
        const int32_t id = i < ids.size() ? ids[i] : -1;
        entry->SetEmoteDance(id >= 0 && data ? data->GetEmoteDanceById(id) : nullptr);
    }
}

void EmotesMenu::OnSelectEntry() {
    const int index = currentEntryIndex;
    RadialMenuEntry* entry =
        index >= 0 && index < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(index)].Get() : nullptr;
    if (entry && entry->IsInteractable())
        if (InputService* input = InputService::Instance()) input->TriggerEmote(index);
    RadialMenu::OnSelectEntry();
}
