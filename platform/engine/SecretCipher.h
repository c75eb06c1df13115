#pragma once
// Seals short secrets for storage: AES-256-GCM (OpenSSL EVP) with a random 96-bit nonce per
// value. The 32-byte key lives in its own file, created with mode 0600.
// Sealed text: "enc1:" + base64(nonce | ciphertext | tag).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Result.h"

namespace engine {

class SecretCipher {
public:
    using Key = std::array<uint8_t, 32>;
    // Reads the key file, creating it (0600, random key) when it does not exist. An existing file
    // that others may read is made owner-only (with a warning); a symbolic link, a file that is
    // not regular or one of another user is refused.
    static Result<SecretCipher> FromKeyFile(const std::string& keyPath);
    // A random key that lives only in memory.
    static SecretCipher Ephemeral();
    explicit SecretCipher(const Key& key) : key_(key) {}

    static bool IsSealed(std::string_view text);
    std::string Seal(std::string_view plain) const;
    // Fails on a wrong key, tampering or a malformed text.
    Result<std::string> Open(std::string_view sealed) const;

private:
    Key key_;
};

}  // namespace engine
