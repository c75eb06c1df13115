// Replays a fuzz target without libFuzzer: every file given (or every file in a given
// folder), then a seeded run of byte mutations of those inputs. Used where the compiler
// has no libFuzzer, so the targets still run under the sanitizers in every test run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Run(const std::vector<uint8_t>& input) {
    // A copy in its own allocation, so ASan sees reads past the end.
    std::vector<uint8_t> copy(input);
    LLVMFuzzerTestOneInput(copy.empty() ? nullptr : copy.data(), copy.size());
}

std::vector<uint8_t> Mutate(std::vector<uint8_t> in, std::mt19937& rng) {
    std::uniform_int_distribution<int> op(0, 5);
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        size_t n = in.size();
        switch (op(rng)) {
            case 0:  // flip a bit
                if (n) in[rng() % n] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1:  // random byte
                if (n) in[rng() % n] = static_cast<uint8_t>(rng());
                break;
            case 2:  // insert a byte
                in.insert(in.begin() + (n ? rng() % (n + 1) : 0), static_cast<uint8_t>(rng()));
                break;
            case 3:  // erase a span
                if (n) {
                    size_t at = rng() % n;
                    size_t len = 1 + rng() % std::min<size_t>(8, n - at);
                    in.erase(in.begin() + at, in.begin() + at + len);
                }
                break;
            case 4:  // truncate
                if (n) in.resize(rng() % n);
                break;
            default: {  // interesting values
                static const uint8_t kValues[] = {0x00, 0xff, 0x7f, 0x80, 0x01, 0xfe};
                if (n) in[rng() % n] = kValues[rng() % sizeof(kValues)];
                break;
            }
        }
    }
    return in;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 0;
    std::vector<std::vector<uint8_t>> corpus;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-runs=", 6) == 0) {
            runs = std::strtol(argv[i] + 6, nullptr, 10);
            continue;
        }
        if (argv[i][0] == '-') continue;  // other libFuzzer flags are ignored
        std::filesystem::path p(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(p))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const auto& f : files) corpus.push_back(ReadFile(f));
        } else if (std::filesystem::is_regular_file(p, ec)) {
            corpus.push_back(ReadFile(p));
        } else {
            std::fprintf(stderr, "fuzz driver: no such input %s\n", argv[i]);
            return 2;
        }
    }
    if (corpus.empty()) corpus.push_back({});
    for (const auto& input : corpus) Run(input);
    std::mt19937 rng(12345);
    for (long r = 0; r < runs; ++r) {
        auto input = Mutate(corpus[static_cast<size_t>(r) % corpus.size()], rng);
        Run(input);
        // Keep some mutants as new seeds so mutations compound.
        if (corpus.size() < 256 && r % 64 == 0) corpus.push_back(std::move(input));
    }
    std::printf("fuzz driver: %zu corpus inputs, %ld mutations, no fault\n", corpus.size(), runs);
    return 0;
}
