#pragma once
// The dirty flags of a cosmetics-room entry.
enum class CosmeticRoomEntryFlags {
    Data = 0,
    UnHighlighted = 1,
    Highlighted = 2,
    Hovered = 3,
    UnHovered = 4,
    Disabled = 5,
    Empty = 6,
    Count = 7
};
