/*
 * Passes a pointer press on to onPointerDown's listeners without the event data.
 */
#include "ui/utilities/UIPointerDownHandler.h"

void UIPointerDownHandler::OnPointerDown(ui::PointerEventData&) { onPointerDown.Invoke(); }
