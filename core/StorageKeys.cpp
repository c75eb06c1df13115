/*
 * Builds the keys that end in a user id, slot or number, and looks up slot defaults by exact,
 * case-sensitive name: "Hat" gives 1000, "hat" gives -1.
 */
#include "core/StorageKeys.h"

namespace StorageKeys {

std::string UserOutfit(std::string_view userId) { return "user-outfit-" + std::string(userId); }
std::string PlayerEquip(std::string_view slot) { return "playerEquip" + std::string(slot); }
std::string Emote(int number) { return "emote" + std::to_string(number); }

int DefaultPlayerEquip(std::string_view slot) {
    for (const auto& d : PlayerEquipDefaults)
        if (slot == d.slot) return d.cosmeticId;
    return -1;
}

}  // namespace StorageKeys
