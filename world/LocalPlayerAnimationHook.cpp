#include "world/LocalPlayerAnimationHook.h"

void LocalPlayerAnimationHook::FootTouchesGround() { onFootTouchesGround.Invoke(); }

void LocalPlayerAnimationHook::CaughtFishAnimationEnd() { onCaughtFishAnimationEnd.Invoke(); }
