#pragma once
// The loading screen of "LoadingScene"; its background's animation duration sets the wait
// before the old scene is unloaded.
#include "ui/UIWidget.h"

class LoadingWidget : public UIWidget {};
