#pragma once

struct DataAvatar;
struct DataCosmetic;
struct DataEmoteDance;
struct DataPet;

// The signed-in user's ownership verdicts, as the user service gives them.
class DataLockProvider {
public:
    virtual ~DataLockProvider() = default;
    virtual bool IsDataCosmeticLocked(const DataCosmetic& cosmetic) const = 0;
    virtual bool IsDataPetLocked(const DataPet& pet) const = 0;
    virtual bool IsDataEmoteDanceLocked(const DataEmoteDance& emote) const = 0;
    virtual bool IsDataAvatarLocked(const DataAvatar& avatar) const = 0;
};
