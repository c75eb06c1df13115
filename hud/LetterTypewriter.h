#pragma once
// Types a message one character (one whole UTF-8 sequence) at a time, with a letter sound per
// character and a pause after each.
#include <functional>
#include <string>

#include "platform/engine/Routine.h"

namespace hud {

// show gets the text typed so far after each character; each pause is random between the delays,
// read before each pause (they belong to the component that runs the routine); done runs after
// the last pause.
engine::Routine TypeLetters(std::string text, const char* letterSound, const float& minDelay, const float& maxDelay,
                            std::function<void(const std::string&)> show, std::function<void()> done);

}  // namespace hud
