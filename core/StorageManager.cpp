/*
 * Passes typed reads and writes to the engine's preferences, and routes the one secret key through
 * a cipher on the way. GetString and SetString are where the two paths part; both get the cipher
 * from Cipher(), which creates it on first need and keeps it. Without a cipher, a secret is not
 * written, and a sealed one reads as the default.
 */
#include "core/StorageManager.h"

#include "core/Logger.h"

namespace {
engine::Preferences& Prefs(StorageManager& s) { return s.GetEngine().GetPreferences(); }

bool Report(const engine::Status& st) { return st.IsOk(); }  // the store already logged a failure
}  // namespace

// The returned pointer stays owned by this object; null means no key could be had.
engine::SecretCipher* StorageManager::Cipher() {
    if (cipher_) return cipher_.get();
    if (cipherFailed_) return nullptr;
    engine::Preferences& prefs = Prefs(*this);
    // An in-memory store gets a key that lives only in memory too, so no key file is made for it.
    if (prefs.InMemory()) {
        cipher_ = std::make_unique<engine::SecretCipher>(engine::SecretCipher::Ephemeral());
        return cipher_.get();
    }
    auto c = engine::SecretCipher::FromKeyFile(prefs.Path() + ".key");
    if (!c) {
        Logger::Error("The stored account cannot be protected: {0}", c.Error());
        // Remembered so that later calls return null at once instead of trying the key file and
        // logging again.
        cipherFailed_ = true;
        return nullptr;
    }
    cipher_ = std::make_unique<engine::SecretCipher>(std::move(c).Value());
    return cipher_.get();
}

float StorageManager::GetFloat(const std::string& name, float defaultValue) {
    return Prefs(*this).GetFloat(name, defaultValue);
}
bool StorageManager::SetFloat(const std::string& name, float value) {
    return Report(Prefs(*this).SetFloat(name, value));
}
int32_t StorageManager::GetInt(const std::string& name, int32_t defaultValue) {
    return Prefs(*this).GetInt(name, defaultValue);
}
bool StorageManager::SetInt(const std::string& name, int32_t value) { return Report(Prefs(*this).SetInt(name, value)); }

bool StorageManager::GetBool(const std::string& name, bool defaultValue) {
    return Prefs(*this).GetInt(name, defaultValue ? 1 : 0) == 1;
}

bool StorageManager::SetBool(const std::string& name, bool value) { return SetInt(name, value ? 1 : 0); }

std::string StorageManager::GetString(const std::string& name, const std::string& defaultValue) {
    engine::Preferences& prefs = Prefs(*this);
    if (!IsSecret(name)) return prefs.GetString(name, defaultValue);
    // Without this check the default of an absent entry would look like clear text below and be
    // sealed into the store.
    if (!prefs.Has(name)) return defaultValue;
    std::string stored = prefs.GetString(name, defaultValue);
    if (!engine::SecretCipher::IsSealed(stored)) {
        // Written in the clear by an earlier version: seal it now.
        if (engine::SecretCipher* c = Cipher()) {
            // A failed rewrite costs only a warning: the entry stays as it was, the caller still
            // gets its value, and the next read tries again.
            if (!prefs.SetString(name, c->Seal(stored)))
                Logger::Warning("The stored account could not be re-written protected");
        }
        return stored;
    }
    engine::SecretCipher* c = Cipher();
    if (!c) return defaultValue;
    auto plain = c->Open(stored);
    if (!plain) {
        Logger::Warning("The stored account cannot be read ({0}); it is ignored", plain.Error());
        // The unreadable entry is left in the store until something overwrites or deletes it.
        return defaultValue;
    }
    return plain.Value();
}

bool StorageManager::SetString(const std::string& name, const std::string& value) {
    if (!IsSecret(name)) return Report(Prefs(*this).SetString(name, value));
    engine::SecretCipher* c = Cipher();
    // Fails rather than falling back to storing the value in the clear; any earlier entry is
    // untouched.
    if (!c) {
        Logger::Error("The account is not stored: no protection key is available");
        return false;
    }
    return Report(Prefs(*this).SetString(name, c->Seal(value)));
}

bool StorageManager::Has(const std::string& name) { return Prefs(*this).Has(name); }

bool StorageManager::Delete(const std::string& name) { return Report(Prefs(*this).Delete(name)); }
