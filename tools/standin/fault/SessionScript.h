#pragma once
// A match session as text, one action a line, so that a session the fault server played (or one
// written by hand) can be kept and replayed against the client:
//   call <target> <name> <value>...     target: 0 runner, 1 map, 2 own player, 3+ remote players
//   fields <target> <index>=<value>...
//   create <value> <value> <value>      a remote player's frame, position and rotation
//   destroy <target>
//   wait <milliseconds>
// Values are typed: u8:7 b:1 i32:-3 u32:9 u64:now+60000 (or u64:now-5, u64:123) f32:1.5 (nan, inf)
// s:<hex of the bytes> x:<hex> v3:x,y,z q:x,y,z,w. Times near the session's clock are written
// relative to it and resolved against the clock of the replay. '#' starts a comment line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/standin/fault/FaultSession.h"

namespace standin::fault {

// One action as a line; `now` is the session's clock when it is sent.
std::string FormatAction(const Action& action, uint64_t now);

// A recorded action: its u64 values may be relative to the clock of the replay.
struct ScriptLine {
    Action action;
    // (argument or field position, offset from now) of each relative time.
    std::vector<std::pair<size_t, int64_t>> relativeTimes;
    // The action with its relative times resolved against `now`.
    Action At(uint64_t now) const;
};

// Empty for a blank or comment line; an error names what is wrong.
std::optional<ScriptLine> ParseLine(std::string_view line, std::string& error);
// Every action of a script file; empty with an error naming the line when one is wrong.
std::vector<ScriptLine> ReadScript(const std::string& path, std::string& error);

}  // namespace standin::fault
