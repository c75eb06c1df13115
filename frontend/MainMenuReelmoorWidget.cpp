/*
 * Hides itself on init when AppFlags reports the Reelmoor client.
 */
#include "frontend/MainMenuReelmoorWidget.h"

#include "hud/AppFlags.h"

void MainMenuReelmoorWidget::OnInit() {
    UIWidget::OnInit();
    if (AppFlags::IsInReelmoorClient()) Show(false);
}
