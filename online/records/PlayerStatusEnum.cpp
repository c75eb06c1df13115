/*
 * Converts between presence values and their names. Reading a name goes through the same switch
 * that writes it, so each spelling is kept in one place.
 */
#include "online/records/PlayerStatusEnum.h"

const char* PlayerStatusName(PlayerStatusEnum status) {
    switch (status) {
        case PlayerStatusEnum::online:
            return "online";
        case PlayerStatusEnum::inparty:
            return "inparty";
        case PlayerStatusEnum::ingame:
            return "ingame";
        case PlayerStatusEnum::offline:
            return "offline";
    }
    // Reached only by a value outside the enumerators, such as one cast from 7.
    return "offline";
}

// A new enumerator must join this list as well as the switch, or its name yields nullopt. The
// match is exact, so "Online" is not recognised.
std::optional<PlayerStatusEnum> PlayerStatusFromName(std::string_view name) {
    for (auto s :
         {PlayerStatusEnum::online, PlayerStatusEnum::inparty, PlayerStatusEnum::ingame, PlayerStatusEnum::offline}) {
        if (name == PlayerStatusName(s)) return s;
    }
    return std::nullopt;
}
