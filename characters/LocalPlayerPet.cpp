#include "characters/LocalPlayerPet.h"

#include "core/CompositeFormat.h"

void LocalPlayerPet::SetPet(const DataPet& pet) {
  if (pet.internalName.empty() || pet.id == petId) return;
  if (pet.internalName == "None") {
    petTemplate_.clear();
    return;
  }
  petTemplate_ = StringFormat(kPetTemplate, pet.internalName);
  petId = pet.id;
}
