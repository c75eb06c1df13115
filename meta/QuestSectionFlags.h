/*
 * Kinds of work a quest section leaves pending until its OnUpdate.
 */
#pragma once

enum class QuestSectionFlags {
    Data = 0,
    Disable = 1,
    Count = 2,
};
