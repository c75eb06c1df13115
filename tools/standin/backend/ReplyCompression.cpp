/*
 * Decides from an Accept-Encoding header whether a reply may use a given coding, and packs a body
 * with brotli. The header is cut at commas and then at semicolons into views of the caller's text,
 * without copying. The two public functions share no state and neither calls the other, so
 * checking the header before compressing is left to the caller.
 */
#include "tools/standin/backend/ReplyCompression.h"

#include <brotli/encode.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace standin {
namespace {

constexpr int kOnTheFlyQuality = 5;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool SameCoding(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "q=0", "q=0.0", "q=0.000" refuse the coding; anything else (or no q) admits it.
bool RefusedByWeight(std::string_view params) {
    while (!params.empty()) {
        const size_t semi = params.find(';');
        std::string_view param = Trim(params.substr(0, semi));
        params = semi == std::string_view::npos ? std::string_view() : params.substr(semi + 1);
        // Other parameters are passed over and the first q decides: "x=1;q=0" skips x=1, then
        // refuses.
        if (param.size() < 2 || std::tolower(static_cast<unsigned char>(param[0])) != 'q' || param[1] != '=') continue;
        std::string_view value = Trim(param.substr(2));
        if (value.empty() || value[0] != '0') return false;
        value.remove_prefix(1);
        if (value.empty()) return true;
        if (value[0] != '.') return false;
        value.remove_prefix(1);
        for (char c : value)
            if (c != '0') return false;
        return true;
    }
    return false;
}

}  // namespace

bool AcceptsCoding(std::string_view acceptEncoding, std::string_view coding) {
    // A coding listed by name outranks "*" wherever either stands, so both are tracked to the end.
    // "br;q=0, *" gives false for br and true for gzip. If a coding is listed twice its last entry
    // counts, and an empty header admits nothing.
    bool star = false, named = false, namedRefused = false;
    while (!acceptEncoding.empty()) {
        const size_t comma = acceptEncoding.find(',');
        std::string_view item = acceptEncoding.substr(0, comma);
        acceptEncoding = comma == std::string_view::npos ? std::string_view() : acceptEncoding.substr(comma + 1);
        const size_t semi = item.find(';');
        const std::string_view name = Trim(item.substr(0, semi));
        const bool refused = semi != std::string_view::npos && RefusedByWeight(item.substr(semi + 1));
        if (SameCoding(name, coding)) {
            named = true;
            namedRefused = refused;
        } else if (name == "*" && !refused) {
            star = true;
        }
    }
    return named ? !namedRefused : star;
}

std::optional<std::string> BrotliOnTheFly(std::string_view body) {
    std::string out(BrotliEncoderMaxCompressedSize(body.size()), '\0');
    // The library reports a bound of 0 when the size would overflow.
    if (out.empty()) return std::nullopt;
    // Goes in as the capacity of out and comes back as the number of bytes written.
    size_t size = out.size();
    if (!BrotliEncoderCompress(kOnTheFlyQuality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, body.size(),
                               reinterpret_cast<const uint8_t*>(body.data()), &size,
                               reinterpret_cast<uint8_t*>(out.data())))
        return std::nullopt;
    out.resize(size);
    return out;
}

}  // namespace standin
