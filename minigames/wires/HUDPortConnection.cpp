/*
 * Paints a port's images in its colour and clears its id and completion.
 */
#include "minigames/wires/HUDPortConnection.h"

void HUDPortConnection::UpdateView() {
    for (auto& g : imagesToColorize)
        if (auto* graphic = g.Get()) graphic->SetColor(portColor);
}

void HUDPortConnection::ResetPort() {
    id = -1;
    isCompleted = false;
}
