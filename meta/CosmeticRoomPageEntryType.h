#pragma once
// The kind of entry a cosmetics-room page holds.
enum class CosmeticRoomPageEntryType { Cosmetic = 0, Pet = 1, Emote = 2 };
