/*
 * Chooses the overlay material once, on creation, from the current map's sku.
 */
#include "world/AlarmCameraEffect.h"

#include "world/CurrentMap.h"

const char* AlarmCameraEffect::MaterialFor(const std::string& mapSku) {
    return mapSku == "map-hauntedmansion" ? "AlarmHaunted" : "Alarm";
}

void AlarmCameraEffect::OnCreate() { Begin(MaterialFor(CurrentMap::Sku())); }
