/*
 * Gives popup types readable names through a table indexed by the enumeration's value, and falls
 * back to the decimal number where the table has no name.
 */
#include "ui/PopupType.h"

#include <array>
#include <string>

// Confirmation has value 2 and so gets the third entry. A value of 40 lies past the table and
// gives "40"; -1 gives "-1".
std::string_view PopupTypeName(PopupType type) {
    // The order must match the values in PopupType, and the size must grow with them: 32 entries
    // serve 0 to 31. The empty string at index 11 holds the gap's place; without it each later
    // name would move down by one. An entry left out at the end would compile and read as empty.
    static constexpr std::array<std::string_view, 32> kNames{"AddFriend",
                                                             "AlphaTest",
                                                             "Confirmation",
                                                             "SimplerConfirmation",
                                                             "EditName",
                                                             "FriendCodeChooser",
                                                             "GuestActions",
                                                             "GuestBlocker",
                                                             "HowToPlay",
                                                             "ProfileAvatarChooser",
                                                             "InviteToParty",
                                                             "",
                                                             "MatchmakingOptions",
                                                             "Login",
                                                             "ShowRewards",
                                                             "CosmeticBuyConfirmation",
                                                             "EmoteBuyConfirmation",
                                                             "PetBuyConfirmation",
                                                             "GemsBuyConfirmation",
                                                             "GoldBuyConfirmation",
                                                             "PackItemsBuyConfirmation",
                                                             "PackSuitConfirmation",
                                                             "PackBuyConfirmation",
                                                             "FishingBuyConfirmation",
                                                             "FishingSellConfirmation",
                                                             "FishCaught",
                                                             "HowToFish",
                                                             "FishingQuests",
                                                             "FishingWiki",
                                                             "FishingWikiItem",
                                                             "FishingLeaderboard",
                                                             "None"};
    // The returned view needs storage that outlives the call. Each thread has its own buffer, and
    // the next number written on that thread overwrites it, so a caller who keeps such a result
    // must copy it. Names from the table last for the whole program.
    static thread_local std::string number;
    const auto v = static_cast<int32_t>(type);
    // The check for negative values comes before the cast to size_t, which would turn -1 into a
    // huge index.
    if (v >= 0 && v < static_cast<int32_t>(kNames.size()) && !kNames[static_cast<size_t>(v)].empty())
        return kNames[static_cast<size_t>(v)];
    number = std::to_string(v);
    return number;
}
