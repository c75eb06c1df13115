/*
 * Gathers the key strings of the client's stored settings and progress, together with some default
 * values. Fixed keys are constants, while keys that end in a user id, slot or number come from the
 * functions. The constant's name is free to differ from its text, but the text is what finds an
 * existing entry, so odd spelling and mixed case have to stay. The tables near the end let code
 * walk the cosmetic slots and the hint keys without naming each one.
 */
#pragma once
// Every key the client stores: the on-device format. Do not rename.
#include <array>
#include <string>
#include <string_view>

namespace StorageKeys {

inline constexpr const char* Region = "region";
inline constexpr const char* Language = "language";
inline constexpr const char* Translation = "translation";
inline constexpr const char* GameQuality = "gameQuality";
inline constexpr const char* ResolutionX = "resolutionX";
inline constexpr const char* ResolutionY = "resolutionY";
inline constexpr const char* IsFullscreen = "isFullscreen";
inline constexpr const char* IsAutoDetectResolution = "isAutoDetectResolution";
inline constexpr const char* ShowFPS = "showFPS";
inline constexpr const char* HapticFeedback = "hapticFeedback";
inline constexpr const char* ClickToMove = "clickToMove";
inline constexpr const char* MusicToggle = "musicToggle";
inline constexpr const char* EffectToggle = "effectToggle";
inline constexpr const char* MusicVolume = "musicVolume";
inline constexpr const char* EffectVolume = "effectVolume";
// A different entry from "musicVolume" above: writing one leaves the other as it was. The same
// holds for the two effect volume keys.
inline constexpr const char* SettingsMusicVolume = "Settings-MusicVolume";
inline constexpr const char* SettingsEffectVolume = "Settings-EffectVolume";
inline constexpr const char* TaskCollapsedDescriptions = "TaskCollapsedDescriptions";
inline constexpr const char* SeenHintsLobby = "seenHintsLobby";
inline constexpr const char* SeenHintsCrewMember = "seenHintsCrewMember";
inline constexpr const char* SeenHintsTurncloak = "seenHintsTurncloak";
inline constexpr const char* SeenHintsTurncloakHideAndSeek = "seenHintsTurncloakHideAndSeek";
inline constexpr const char* SeenHintsCrewMemberHideAndSeekRevealedTasks =
    "seenHintsCrewMemberHideAndSeekRevealedTasks";
// "Hiden" is part of the stored text; correcting it would make entries already saved under this
// key unreadable.
inline constexpr const char* SeenHintsCrewMemberHideAndSeekHidenTasks = "seenHintsCrewMemberHideAndSeekHidenTasks";
inline constexpr const char* SeenHintsFishing = "seenHintsFishing";
inline constexpr const char* PatchNotes = "PatchNotes";
inline constexpr const char* GuestUserName = "GuestUserName";
inline constexpr const char* GuestUserAvatar = "GuestUserAvatar";
// Holds the user key: kept encrypted by StorageManager.
inline constexpr const char* User = "user";
// The same text that UserOutfit("guest") builds, so a user id of "guest" would share this entry.
inline constexpr const char* UserOutfitGuest = "user-outfit-guest";
inline constexpr const char* SetRandomOutfit = "setRandomOutfit";
// Fits the pattern of PlayerEquip("Gender"), but gender has no row in PlayerEquipDefaults:
// DefaultPlayerEquip("Gender") gives -1, and its default is the separate constant below.
inline constexpr const char* PlayerEquipGender = "playerEquipGender";
inline constexpr const char* PlayerPet = "playerPet";

// From here to DefaultPlayerEquipGender these are fallback values, not keys.
inline constexpr const char* DefaultGuestUserName = "Guest";
inline constexpr const char* DefaultGuestUserAvatar = "avatar-default";
inline constexpr int DefaultPlayerPet = 1;
inline constexpr int DefaultPlayerEquipGender = 0;

// "user-outfit-{0}" with the user id.
std::string UserOutfit(std::string_view userId);
// "playerEquip{0}" with the cosmetic slot name (Skin, Hair, ...).
std::string PlayerEquip(std::string_view slot);
// "emote1" .. "emote4".
std::string Emote(int number);

// One row of PlayerEquipDefaults: slot is the part of the key after "playerEquip". The array's
// size must equal its number of rows, because a spare row would hold a null slot that
// DefaultPlayerEquip would then compare as a string.
struct SlotDefault {
    const char* slot;
    int cosmeticId;
};
// The cosmetic slots stored as "playerEquip{slot}", with their default ids.
inline constexpr std::array<SlotDefault, 12> PlayerEquipDefaults{{
    {"Skin", 53},
    {"Hair", 461},
    {"Hat", 1000},
    {"Face", 7000},
    {"Mouth", 8000},
    {"Torso", 2000},
    {"Pants", 4000},
    {"Shoes", 5000},
    {"Backpack", 6000},
    {"Eyes", 9000},
    {"Lips", 9500},
    {"Eyebrows", 10000},
}};
// Default of a slot; -1 for an unknown slot name.
int DefaultPlayerEquip(std::string_view slot);
// Default emote id of "emote{number}" (1..4 give 1..4).
inline constexpr int DefaultEmote(int number) { return number; }

// A new hint key has to be added here too, with the size raised by one, or code that walks this
// list will miss it. A size larger than the list would leave null pointers at the end.
inline constexpr std::array<const char*, 7> SeenHints{SeenHintsLobby,
                                                      SeenHintsCrewMember,
                                                      SeenHintsTurncloak,
                                                      SeenHintsTurncloakHideAndSeek,
                                                      SeenHintsCrewMemberHideAndSeekRevealedTasks,
                                                      SeenHintsCrewMemberHideAndSeekHidenTasks,
                                                      SeenHintsFishing};

}  // namespace StorageKeys
