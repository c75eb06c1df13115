/*
 * Draws random bytes from OpenSSL and builds integers and tokens on top of them; a generator
 * failure surfaces as an exception from Fill.
 */
#include "platform/engine/SecureRandom.h"

#include <openssl/rand.h>

#include <limits>
#include <stdexcept>

namespace engine::SecureRandom {

void Fill(uint8_t* out, size_t size) {
    while (size > 0) {
        // RAND_bytes takes an int count, so large requests go in pieces of at most 1 MiB.
        int chunk = static_cast<int>(size > (1u << 20) ? (1u << 20) : size);
        if (RAND_bytes(out, chunk) != 1) throw std::runtime_error("The system random generator failed");
        out += chunk;
        size -= static_cast<size_t>(chunk);
    }
}

uint64_t UInt64() {
    uint64_t v = 0;
    Fill(reinterpret_cast<uint8_t*>(&v), sizeof(v));
    return v;
}

std::string Token(size_t length, std::string_view alphabet) {
    if (alphabet.empty() || alphabet.size() > 256)
        throw std::invalid_argument("Token alphabet must have 1 to 256 characters");
    std::string out;
    out.reserve(length);
    const unsigned n = static_cast<unsigned>(alphabet.size());
    // With 62 characters the limit is 256 - 8 = 248: bytes 0 to 247 hit each character four times,
    // and 248 to 255 are redrawn.
    const unsigned limit = 256 - (256 % n);  // reject bytes above the last full multiple
    uint8_t buf[64];
    while (out.size() < length) {
        Fill(buf, sizeof(buf));
        for (uint8_t b : buf) {
            if (b >= limit) continue;
            out.push_back(alphabet[b % n]);
            if (out.size() == length) break;
        }
    }
    return out;
}

}  // namespace engine::SecureRandom
