/*
 * Passes a pointer release on to onPointerUp's listeners without the event data.
 */
#include "ui/utilities/UIPointerUpHandler.h"

void UIPointerUpHandler::OnPointerUp(ui::PointerEventData&) { onPointerUp.Invoke(); }
