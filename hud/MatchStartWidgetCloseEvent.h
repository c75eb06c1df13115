#pragma once
// The match intro widget shown at a round's start was hidden.
#include "core/GameEvent.h"

struct MatchStartWidgetCloseEvent : GameEvent {};
// A round intro was shown.
struct MatchIntroTriggerEvent : GameEvent {};
