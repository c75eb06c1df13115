/*
 * Names the dirty flags of the home screen, numbered from zero so that Count equals how many there
 * are.
 */
#pragma once

enum class MainScreenFlags {
    User = 0,
    Badge = 1,
    Count = 2,
};
