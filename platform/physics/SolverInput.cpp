/*
 * Formats one warning into a fixed buffer and logs it; snprintf cuts a longer text short.
 */
#include "platform/physics/SolverInput.h"

#include <cstdio>

#include "platform/engine/Log.h"

namespace physics {

void LogRefusedSolverInput(const char* what, float x, float y) {
    char line[160];
    std::snprintf(line, sizeof line, "Physics: refused a %s of (%g, %g): not finite or out of range", what, x, y);
    engine::Log::Warning(line);
}

}  // namespace physics
