#include "frontend/MainMenuReelmoorWidget.h"

#include "frontend/AppFlags.h"

void MainMenuReelmoorWidget::OnInit() {
    UIWidget::OnInit();
    if (AppFlags::IsInReelmoorClient()) Show(false);
}
