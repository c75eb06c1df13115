// The lock rules of the records that the signed-in user may own.
#include "core/data/DataAvatar.h"
#include "core/data/DataCosmetic.h"
#include "core/data/DataEmoteDance.h"
#include "core/data/DataPet.h"
#include "core/data/DataService.h"

namespace {

// Null when no data service exists, when its instance is null or when it has no provider; the
// callers treat all three as no signed-in user. HasInstance() comes first, so Instance() is called
// only for an existing service.
const DataLockProvider* CurrentLocks() {
    if (!Singleton<DataService>::HasInstance()) return nullptr;
    DataService* service = DataService::Instance();
    return service ? service->GetLockProvider() : nullptr;
}

}  // namespace

// The name is tested before the provider is asked, so the empty item stays unlocked whatever the
// provider would say.
bool DataCosmetic::IsLocked() const {
    if (internalName == "None") return false;
    const DataLockProvider* locks = CurrentLocks();
    return locks ? locks->IsDataCosmeticLocked(*this) : true;
}

bool DataPet::IsLocked() const {
    if (internalName == "None") return false;
    const DataLockProvider* locks = CurrentLocks();
    return locks ? locks->IsDataPetLocked(*this) : true;
}

bool DataEmoteDance::IsLocked() const {
    const DataLockProvider* locks = CurrentLocks();
    return locks ? locks->IsDataEmoteDanceLocked(*this) : true;
}

bool DataAvatar::IsLocked() const {
    const DataLockProvider* locks = CurrentLocks();
    // The one record here that falls back to its own flag, so some avatars can be open without a
    // user.
    return locks ? locks->IsDataAvatarLocked(*this) : locked;
}
