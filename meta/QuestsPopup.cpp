#include "meta/QuestsPopup.h"

// The request carries no payload of its own yet.
void QuestsPopup::SetPopup(const PopupQuestsEvent&) {}
