#pragma once
// Angry pet repair: the click repair as it is, under a class of its own for its template.
#include "tasks/click/ClickElementsTasSabotagekWidget.h"

class AngryPetTaskWidget : public ClickElementsTasSabotagekWidget {};
