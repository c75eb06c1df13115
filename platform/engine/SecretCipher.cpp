/*
 * Seals short texts with AES-256-GCM under a 32-byte key that is read from or created in a key
 * file, or made in memory. Seal lays out nonce, ciphertext and tag in one buffer, then
 * base64-encodes it behind the prefix; Open undoes these steps and hands out the plaintext only
 * once the tag has matched. File and decryption problems come back as failed Results, while a
 * failure inside Seal throws.
 */
#include "platform/engine/SecretCipher.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/SecureRandom.h"

namespace engine {

namespace {
constexpr std::string_view kPrefix = "enc1:";
constexpr size_t kNonce = 12, kTag = 16;

std::string Base64(const std::vector<uint8_t>& in) {
    // Four characters for each started group of three bytes: 28 bytes give 40 characters.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((in.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), in.data(), static_cast<int>(in.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

bool Unbase64(std::string_view in, std::vector<uint8_t>& out) {
    if (in.size() % 4 != 0 || in.empty()) return false;
    out.assign(3 * in.size() / 4, 0);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    if (n < 0) return false;
    // EVP_DecodeBlock counts padding as zero bytes, so one byte is dropped for each trailing '='.
    // 40 characters ending in "==" decode to 30 bytes, of which 28 are data.
    size_t pad = 0;
    if (in.back() == '=') ++pad;
    if (in.size() >= 2 && in[in.size() - 2] == '=') ++pad;
    out.resize(static_cast<size_t>(n) - pad);
    return true;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
}  // namespace

Result<SecretCipher> SecretCipher::FromKeyFile(const std::string& keyPath) {
    using R = Result<SecretCipher>;
    Key key{};
    // Anything but a regular file is refused before it is opened: opening a FIFO would block. A
    // link in place of the key file is never followed (it could point anywhere). The open itself
    // does not block either, and what was opened is checked again.
    struct stat before {};
    // A failed lstat is not reported here; the open below fails in turn and its errno decides
    // between an error and creating the file.
    if (::lstat(keyPath.c_str(), &before) == 0) {
        if (S_ISLNK(before.st_mode)) return R::Fail("Key file is a symbolic link, not used: " + keyPath);
        if (!S_ISREG(before.st_mode)) return R::Fail("Key file is not a regular file, not used: " + keyPath);
    }
    // O_NOFOLLOW and O_NONBLOCK cover a path that was swapped between the lstat and this call.
    int fd = ::open(keyPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return R::Fail("Key file is not a regular file, not used: " + keyPath);
        }
        if (st.st_uid != ::geteuid()) {
            ::close(fd);
            return R::Fail("Key file belongs to another user, not used: " + keyPath);
        }
        // Tests the group and other bits: 0644 leaves 044 and gets tightened, 0600 leaves 0 and
        // passes. It works on the open descriptor, so the mode changes on the very file that is
        // read.
        if ((st.st_mode & 077) != 0) {
            if (::fchmod(fd, 0600) != 0) {
                ::close(fd);
                return R::Fail("Key file can be read by others and cannot be made private: " + keyPath);
            }
            Log::Warning("Key file could be read by others; it is now readable by its owner only: " + keyPath);
        }
        ssize_t n = ::read(fd, key.data(), key.size());
        ::close(fd);
        if (n != static_cast<ssize_t>(key.size())) return R::Fail("Key file is damaged: " + keyPath);
        return R::Ok(SecretCipher(key));
    }
    if (errno == ELOOP) return R::Fail("Key file is a symbolic link, not used: " + keyPath);
    // Only a file that does not exist leads on to creation. Making a new key after, say, a
    // permission error would leave values sealed with the old key impossible to open.
    if (errno != ENOENT) return R::Fail("Cannot read key file " + keyPath + ": " + std::strerror(errno));
    SecureRandom::Fill(key.data(), key.size());
    // O_EXCL makes this fail if another process created the file in the meantime, so an existing
    // key is not overwritten. The fchmod that follows sets exactly 0600, whatever the umask took
    // away.
    fd = ::open(keyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return R::Fail("Cannot create key file " + keyPath + ": " + std::strerror(errno));
    ::fchmod(fd, 0600);
    ssize_t n = ::write(fd, key.data(), key.size());
    bool ok = n == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // A partly written file must not stay behind, because the next call would find it too short
    // and report a damaged key.
    if (!ok) {
        ::unlink(keyPath.c_str());
        return R::Fail("Cannot write key file " + keyPath);
    }
    return R::Ok(SecretCipher(key));
}

SecretCipher SecretCipher::Ephemeral() {
    Key key{};
    SecureRandom::Fill(key.data(), key.size());
    return SecretCipher(key);
}

bool SecretCipher::IsSealed(std::string_view text) { return text.substr(0, kPrefix.size()) == kPrefix; }

std::string SecretCipher::Seal(std::string_view plain) const {
    std::vector<uint8_t> out(kNonce + plain.size() + kTag);
    // GCM loses its protection if a nonce repeats under the same key, so each call draws a new one
    // and stores it in front of the ciphertext.
    SecureRandom::Fill(out.data(), kNonce);
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // The ciphertext is as long as the plaintext, so the tag belongs at kNonce + plain.size().
    // Five plain bytes fill 12 + 5 + 16 = 33 bytes, which become 44 base64 characters after the
    // prefix.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key_.data(), out.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data() + kNonce, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + kNonce + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, out.data() + kNonce + plain.size()) != 1)
        throw std::runtime_error("Encryption failed");
    return std::string(kPrefix) + Base64(out);
}

Result<std::string> SecretCipher::Open(std::string_view sealed) const {
    using R = Result<std::string>;
    if (!IsSealed(sealed)) return R::Fail("Not a sealed value");
    std::vector<uint8_t> raw;
    // Exactly 28 bytes are valid and stand for an empty plaintext; anything shorter would make the
    // subtraction below wrap around.
    if (!Unbase64(sealed.substr(kPrefix.size()), raw) || raw.size() < kNonce + kTag)
        return R::Fail("Sealed value is malformed");
    size_t n = raw.size() - kNonce - kTag;
    std::string plain(n, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key_.data(), raw.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, raw.data() + kNonce,
                          static_cast<int>(n)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, raw.data() + kNonce + n) != 1)
        return R::Fail("Sealed value cannot be opened");
    int fin = 0;
    // The tag is compared here, so until this call succeeds the bytes in plain are unverified and
    // must not be returned.
    if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &fin) != 1)
        return R::Fail("Sealed value cannot be opened (wrong key or tampered)");
    return R::Ok(std::move(plain));
}

}  // namespace engine
