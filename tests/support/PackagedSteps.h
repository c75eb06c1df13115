#pragma once
// The mini-games the packaged tasks and sabotage repairs of the maps open: every step attached to
// a console, by the action's internal name.
#include <map>
#include <string>

namespace testsupport {

// Internal name -> true when a sabotage repair opens it; empty when the game data cannot be read.
std::map<std::string, bool> PackagedStepActions(const std::string& resourceDir);

}  // namespace testsupport
