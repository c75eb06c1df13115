#pragma once
// Decides which tutorial of the scenes runs; the tutorials register with it.
#include "core/Singleton.h"

class HintSystemService : public Singleton<HintSystemService> {};
