#pragma once
// The string literals of the client's own sources, for tests that check that every resource the
// code names is packaged.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

inline std::string ReadWholeFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The string literals of a C++ source, without those inside comments. Adjacent literals are
// kept apart; escapes are kept as written.
inline std::vector<std::string> Literals(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"') {
            const size_t open = text.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = text.find(close, open);
            if (end == std::string::npos) break;
            out.push_back(text.substr(open + 1, end - open - 1));
            i = end + close.size();
        } else if (c == '"' || c == '\'') {
            std::string lit;
            size_t j = i + 1;
            for (; j < text.size() && text[j] != c; ++j) {
                if (text[j] == '\\' && j + 1 < text.size()) lit += text[j++];
                lit += text[j];
            }
            if (c == '"') out.push_back(lit);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Every literal of the sources under root's top-level folders but tests, tools, benchmarks,
// fuzz targets, resources, documents and build output, with the first file that has it.
inline std::map<std::string, std::string> CodeLiterals(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    static const std::set<std::string> kSkipped{"tests",     "tools", "bench", "fuzz",
                                                "resources", "docs",  "cmake", "scripts"};
    std::map<std::string, std::string> out;
    for (const auto& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || kSkipped.count(name) || name.rfind("build", 0) == 0 || name[0] == '.') continue;
        for (const auto& f : fs::recursive_directory_iterator(top.path())) {
            const auto ext = f.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            for (const auto& lit : Literals(ReadWholeFile(f.path())))
                out.emplace(lit, fs::relative(f.path(), root).string());
        }
    }
    return out;
}

}  // namespace testsupport
