#pragma once
#include <cstdint>

// Match moments the sound zones react to.
enum class AudioEvents : int32_t { MeetingStarted = 0, MeetingEnded = 1 };
