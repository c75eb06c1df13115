// Image files from disk or the network: header checks, size limits, decoding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto tex = render::ImageFile::Decode(data, size, &error);
    if (tex) {
        if (tex->Empty() || tex->Pixels().size() != static_cast<size_t>(tex->Width()) * tex->Height()) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
