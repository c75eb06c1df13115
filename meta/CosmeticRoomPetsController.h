#pragma once
// The pets tab of the cosmetics room: keeps the chosen pet and announces every new choice.
#include <cstdint>

#include "platform/engine/Component.h"

class CosmeticRoomPetsController : public engine::Component {
public:
    // Takes the stored pet as the chosen one (no pet stored reads as pet 1).
    void Initialize();
    // A pet entry was pressed: a pet other than the chosen one becomes chosen and is announced.
    void OnPetEntrySelected(int32_t petId);

    int32_t petSelected = -1;
};
