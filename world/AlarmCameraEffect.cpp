#include "world/AlarmCameraEffect.h"

#include "world/CurrentMap.h"

const char* AlarmCameraEffect::MaterialFor(const std::string& mapSku) {
  return mapSku == "map-hauntedmansion" ? "AlarmHaunted" : "Alarm";
}

void AlarmCameraEffect::OnCreate() {
  UseMaterial(MaterialFor(CurrentMap::Sku()));
  SetAlpha(0);
  FadeTransition(1, {});
}
