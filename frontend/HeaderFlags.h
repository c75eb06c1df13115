/*
 * Names the header parts that are marked dirty and redrawn separately.
 */
#pragma once

enum class HeaderFlags {
    User = 0,
    Count = 1,
};
