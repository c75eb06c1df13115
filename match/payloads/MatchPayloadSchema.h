#pragma once
// The classes the match payloads may carry, with their members in wire order.
#include <string_view>

#include "platform/nrbf/Schema.h"

struct MatchPayloadSchema {
    // The game library the payload classes belong to; the match server must use the same name.
    static constexpr std::string_view kLibraryName = "GameClient";
    static constexpr std::string_view kLibraryIdentity =
        "GameClient, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    static const MatchPayloadSchema& Get();

    nrbf::Schema schema;
    const nrbf::ClassSchema* inputFrame = nullptr;
    const nrbf::ClassSchema* inventoryItem = nullptr;
    const nrbf::ClassSchema* inventory = nullptr;
    const nrbf::ClassSchema* collectionItem = nullptr;
    const nrbf::ClassSchema* leaderboardPlayer = nullptr;
    const nrbf::ClassSchema* fishingType = nullptr;
    nrbf::ListSchema inventoryItems;
    nrbf::ListSchema leaderboard;
    nrbf::DictionarySchema equipped;
    nrbf::DictionarySchema collection;

private:
    MatchPayloadSchema();
};
