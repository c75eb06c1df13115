#pragma once
// The kill and report keys, pressed in the match scene. The match picks their target and raises
// InputMurderPlayerEvent or InputReportBodyEvent.
#include "core/GameEvent.h"

struct InputKillKeyEvent : GameEvent {};
struct InputReportKeyEvent : GameEvent {};
