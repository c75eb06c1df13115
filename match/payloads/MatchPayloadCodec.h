#pragma once
// The binary formatter payloads of the match connection: the input frame the client sends and the
// fishing data and leaderboard the server sends. Decoders throw nrbf::Error for a stream that is
// malformed, holds anything but the expected root class, or breaks the collections' invariants.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "core/data/DataFishingType.h"
#include "ui/FishingLeaderboardPlayer.h"
#include "match/payloads/LocalPlayerFishingCollectionItem.h"
#include "match/payloads/LocalPlayerFishingInventory.h"
#include "match/payloads/LocalPlayerInputFrame.h"

using FishingEquippedMap = std::map<DataFishingType, uint8_t>;
using FishingCollectionMap = std::map<uint8_t, LocalPlayerFishingCollectionItem>;

class MatchPayloadCodec {
public:
    static std::vector<uint8_t> EncodeInputFrame(const LocalPlayerInputFrame& frame);
    // The frame read back is never dirty.
    static LocalPlayerInputFrame DecodeInputFrame(std::span<const uint8_t> bytes);

    static std::vector<uint8_t> EncodeFishingInventory(const LocalPlayerFishingInventory& inventory);
    // A stream whose list is null reads as an empty inventory with the stream's limit.
    static LocalPlayerFishingInventory DecodeFishingInventory(std::span<const uint8_t> bytes);

    // Entries are written in key order.
    static std::vector<uint8_t> EncodeFishingEquipped(const FishingEquippedMap& equipped);
    static FishingEquippedMap DecodeFishingEquipped(std::span<const uint8_t> bytes);

    static std::vector<uint8_t> EncodeFishingCollection(const FishingCollectionMap& collection);
    static FishingCollectionMap DecodeFishingCollection(std::span<const uint8_t> bytes);

    static std::vector<uint8_t> EncodeLeaderboard(const std::vector<FishingLeaderboardPlayer>& players);
    static std::vector<FishingLeaderboardPlayer> DecodeLeaderboard(std::span<const uint8_t> bytes);
};
