/*
 * Kinds of work a quest row leaves pending until its OnUpdate.
 */
#pragma once

enum class QuestEntryFlags {
    Data = 0,
    Disable = 1,
    Claimed = 2,
    Count = 3,
};
