/*
 * Maps a player's presence to a text colour, with party and game sharing one.
 */
#pragma once
// The status text colours of a friend row by presence.
#include "online/records/PlayerStatusEnum.h"
#include "platform/engine/Color.h"

struct PlayerStatusColors {
    engine::Color onlineColor;
    // White at about half opacity, 128 / 255 being roughly 0.5.
    engine::Color offlineColor{1.0f, 1.0f, 1.0f, 128 / 255.0f};
    engine::Color ingameColor{233 / 255.0f, 133 / 255.0f, 51 / 255.0f, 1.0f};

    engine::Color For(PlayerStatusEnum status) const {
        switch (status) {
            case PlayerStatusEnum::online:
                return onlineColor;
            case PlayerStatusEnum::inparty:
            case PlayerStatusEnum::ingame:
                return ingameColor;
            // Leaves the switch for the final return, which also covers a value outside the
            // enumerators.
            case PlayerStatusEnum::offline:
                break;
        }
        return offlineColor;
    }
};
