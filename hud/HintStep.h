#pragma once
// One hint bubble of a tutorial, shown until its own completion condition holds.
#include "ui/UIComponent.h"

class HintStep : public UIComponent {};
