#pragma once
// Typed access to the preference store (the engine's Preferences). Booleans are 1 and 0;
// GetBool is true only for a stored 1. Every write and delete is committed before it returns;
// a failed one is logged and returns false. The "user" entry is sealed with AES-256-GCM under a
// key kept in a 0600 file beside the database ("<db>.key"; in memory for an in-memory store); a
// clear "user" entry from an earlier version is read and written back sealed.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "core/StorageKeys.h"
#include "platform/engine/SecretCipher.h"

class StorageManager : public Singleton<StorageManager> {
public:
    float GetFloat(const std::string& name, float defaultValue);
    bool SetFloat(const std::string& name, float value);
    int32_t GetInt(const std::string& name, int32_t defaultValue);
    bool SetInt(const std::string& name, int32_t value);
    bool GetBool(const std::string& name, bool defaultValue);
    bool SetBool(const std::string& name, bool value);
    std::string GetString(const std::string& name, const std::string& defaultValue);
    bool SetString(const std::string& name, const std::string& value);
    bool Has(const std::string& name);
    // Deleting an absent key succeeds.
    bool Delete(const std::string& name);

private:
    static bool IsSecret(const std::string& name) { return name == StorageKeys::User; }
    engine::SecretCipher* Cipher();
    std::unique_ptr<engine::SecretCipher> cipher_;
    bool cipherFailed_ = false;
};
