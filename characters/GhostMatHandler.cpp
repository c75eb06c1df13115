/*
 * Logs an error naming its object when the component is created.
 */
#include "characters/GhostMatHandler.h"

#include "core/Logger.h"
#include "platform/engine/GameObject.h"

void GhostMatHandler::OnCreate() {
    Logger::Error("Useless code. Pls delete GhostMatHandler from {0}", GetGameObject().Name());
}
