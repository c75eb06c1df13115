#pragma once
// The in-match emote wheel: one slice per equipped emote slot; opens on its input event and
// plays the chosen slot's emote through the input service.
#include <cstdint>
#include <vector>

#include "ui/radial/RadialMenu.h"

struct InputOpenEmoteMenuEvent;

class EmotesMenu : public RadialMenu {
public:
    void OnInit() override;
    void OnSelectEntry() override;

    // Gives every slice the emote of its slot: the local player's slots in a match, else the
    // signed-in user's equipped emotes.
    void RefreshEntries();

protected:
    void OnDestroy() override;

private:
    void OnOpenEmoteMenu(const InputOpenEmoteMenuEvent& e);
    static std::vector<int32_t> EquippedEmotes();
};
