/*
 * Parses the command line and hands the options to the client's run, whose result becomes the exit
 * code; a parse error exits with 2, a help request with 0.
 */
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ClientMain.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    // Taken before parsing, so the clock given to the client includes that time.
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    auto options = CommandLine::Parse(args);
    if (!options) {
        std::fprintf(stderr, "client: %s\n%s", options.Error().c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (options.Value().help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    return ClientMain::Run(options.Value(), [started] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    });
}
