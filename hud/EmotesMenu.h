#pragma once
// The in-match emote wheel: one slice per equipped emote slot, filled from the user's equipped
// emotes and refilled when they change; its input event opens it (and closes it when open), and
// a chosen slot's emote plays through the input service.
#include <cstdint>
#include <vector>

#include "ui/radial/RadialMenu.h"

struct InputOpenEmoteMenuEvent;
struct LocalPlayerEmotesUpdatedEvent;

class EmotesMenu : public RadialMenu {
public:
    static constexpr float kScale = 1.2f;

    void OnInit() override;
    void OnSelectEntry() override;

    // Slot i shows the emote of the i-th id (none for an id without a record, such as -1);
    // ids beyond the slices are ignored.
    void SetEmotesEquiped(const std::vector<int32_t>& emotesEquipped);
    const std::vector<int32_t>& EmotesEquipped() const { return emotesEquipped; }

protected:
    void OnDestroy() override;

private:
    void OnOpenEmoteMenu(const InputOpenEmoteMenuEvent& e);
    void OnEmotesUpdated(const LocalPlayerEmotesUpdatedEvent& e);

    std::vector<int32_t> emotesEquipped;
};
