#include "meta/CosmeticRoomPetsController.h"

#include "characters/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "online/UserService.h"

void CosmeticRoomPetsController::Initialize() {
    int32_t stored = -1;
    if (UserService* users = UserService::Instance()) stored = users->GetPetId();
    petSelected = stored == -1 ? 1 : stored;
}

void CosmeticRoomPetsController::OnPetEntrySelected(int32_t petId) {
    if (petId == petSelected) return;
    petSelected = petId;
    if (!Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    LocalPlayerPetUpdatedEvent e;
    e.petId = petSelected;
    bus->Trigger(e);
}
