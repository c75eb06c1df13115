#include "hud/MatchSettingsSpinner.h"

// The widget's own set-up, without the live-service listeners of the base overlay.
void MatchSettingsSpinner::OnInit() { UIWidget::OnInit(); }
