/*
 * Registers four console commands that each look up their bench when typed and start it. No bench
 * is stored, so the commands still work after the map, and with it the bench, changes. Only the
 * engine pointer is captured, and the engine must outlive the console entries. Replies are plain
 * strings: empty after a start, otherwise a usage line or kNoBench.
 */
#include "fishing/developer/FishingBenchCommands.h"

#include <charconv>
#include <system_error>
#include <cmath>
#include <string>
#include <vector>

#include "fishing/developer/TestCaughtLineMove.h"
#include "fishing/developer/TestFishAnimation.h"
#include "fishing/developer/TestFishCaughtBubble.h"
#include "fishing/developer/TestFishRenderer.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"

namespace FishingBenchCommands {

namespace {

constexpr const char* kNoBench = "no fishing bench on this map";

// Accepts whole numbers only: from_chars stops at the first foreign character, so "12a" leaves at
// before end and fails, as do empty text and values beyond int.
bool ReadInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end;
}

// stof throws on text without a number and on values out of range, hence the catch.
bool ReadFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        // The length test rejects trailing text: "2.5kg" stops after 3 of 5 characters. isfinite
        // rejects "inf" and "nan", which stof accepts.
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

void Register(engine::Engine& e) {
    if (!e.IsDevelopmentBuild()) return;
    auto& console = console::DeveloperConsole::Of(e);
    // One name stands for all four, as they are registered together; the Build of a second map
    // stops here.
    if (console.Has("fish-line-test")) return;
    engine::Engine* engine = &e;
    console.Register(
        {"fish-line-test", "Replays the hooked-fish fight bench", {}, [engine](const std::vector<std::string>&) {
             auto* bench = engine->FindObjectOfType<TestCaughtLineMove>(true);
             if (!bench) return std::string(kNoBench);
             bench->Test();
             return std::string();
         }});
    console.Register({"fish-flight-test",
                      "Replays the caught-fish flight bench (also the Space key)",
                      {},
                      [engine](const std::vector<std::string>&) {
                          auto* bench = engine->FindObjectOfType<TestFishAnimation>(true);
                          if (!bench) return std::string(kNoBench);
                          bench->Test();
                          return std::string();
                      }});
    console.Register({"fish-bubble",
                      "Announces a catch of that fish by the own player",
                      {"fishId", "weight"},
                      [engine](const std::vector<std::string>& args) {
                          int id = 0;
                          float weight = 0;
                          // The argument count is tested first so that args[0] and args[1] exist,
                          // and the range before the cast to uint8_t, where 256 would turn into 0.
                          if (args.size() != 2 || !ReadInt(args[0], id) || id < 0 || id > 255 ||
                              !ReadFloat(args[1], weight))
                              return std::string("usage: fish-bubble <fish id 0-255> <weight>");
                          auto* bench = engine->FindObjectOfType<TestFishCaughtBubble>(true);
                          if (!bench) return std::string(kNoBench);
                          bench->Test(static_cast<uint8_t>(id), weight);
                          return std::string();
                      }});
    console.Register({"fish-viewer",
                      "Shows the body and colours of a fish of the game data",
                      {"fishId"},
                      [engine](const std::vector<std::string>& args) {
                          int id = 0;
                          if (args.size() != 1 || !ReadInt(args[0], id))
                              return std::string("usage: fish-viewer <fish id>");
                          auto* bench = engine->FindObjectOfType<TestFishRenderer>(true);
                          if (!bench) return std::string(kNoBench);
                          bench->SetRenderer(id);
                          return std::string();
                      }});
}

}  // namespace FishingBenchCommands
