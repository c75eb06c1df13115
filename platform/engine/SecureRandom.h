#pragma once
// Cryptographically strong random bytes and tokens (OpenSSL). Throws std::runtime_error only if
// the system generator fails.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::SecureRandom {

inline constexpr std::string_view kLettersAndDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

void Fill(uint8_t* out, size_t size);
uint64_t UInt64();
// length characters drawn uniformly from alphabet (no modulo bias).
std::string Token(size_t length, std::string_view alphabet = kLettersAndDigits);

}  // namespace engine::SecureRandom
