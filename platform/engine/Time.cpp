/*
 * Fetches the current engine's frame time by reference, without a copy.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace engine {

const Time& Time::Current() { return Engine::Current().GetTime(); }

}  // namespace engine
