// A stored sealed value and a resource path are outside input: neither may crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/SecretCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::SecretCipher cipher(engine::SecretCipher::Key{1, 2, 3});
    std::string text(reinterpret_cast<const char*>(data), size);
    (void)cipher.Open(text);
    (void)cipher.Open("enc1:" + text);
    static const engine::Resources resources(CLIENT_RESOURCE_DIR);
    (void)resources.Resolve(text);
    return 0;
}
