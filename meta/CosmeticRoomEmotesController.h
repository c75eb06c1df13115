#pragma once
// The emotes tab of the cosmetics room: four emote slots (-1 = empty) that follow the player's
// presses; every change is announced with all four slots.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

class CosmeticRoomEmotesController : public engine::Component {
public:
    static constexpr int kSlotCount = 4;
    using Slots = std::array<int32_t, kSlotCount>;

    // Fills the slots from the stored emotes.
    void Initialize();
    // Slot i takes emote i of the list; slots past its end are empty.
    void FillSlots(const std::vector<int32_t>& emotesIds);
    // An emote entry was pressed: an emote in a slot leaves it; otherwise it takes the first free
    // slot, or, with all slots taken, the slot of the last emote put in (the last slot when that
    // one is gone).
    void OnEntrySelected(int32_t emoteId);
    // The ids of the four slots, in slot order.
    const Slots& GetSelectedEmotesIds() const { return slots; }
    bool IsEmoteSelected(int32_t emoteId) const;

private:
    void Announce() const;

    Slots slots{-1, -1, -1, -1};
    int32_t lastEmoteSelected = -1;
};
