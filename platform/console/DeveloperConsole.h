#pragma once
// The developer console: a registry of named commands with descriptions, a line parser, and
// the open flag that blocks movement while the console is shown. One per engine.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace console {

struct Command {
    std::string name;
    std::string description;
    // Names of the arguments, for the help text ("hostname", "port").
    std::vector<std::string> arguments;
    // Returns an error text, empty on success.
    std::function<std::string(const std::vector<std::string>& args)> run;
};

class DeveloperConsole {
public:
    // The console of the engine (created on first use).
    static DeveloperConsole& Of(engine::Engine& engine);

    // False when the name is taken.
    bool Register(Command command);
    bool Has(const std::string& name) const { return commands_.count(name) > 0; }
    const Command* Find(const std::string& name) const;
    std::vector<const Command*> Commands() const;

    // Runs "name arg1 arg2": an error text, empty on success. Unknown commands and wrong
    // argument counts are errors; nothing runs then.
    std::string Execute(const std::string& line);

    bool IsOpen() const { return open_; }
    void SetOpen(bool open) { open_ = open; }

    // What the console shows: the line being typed and the latest lines run with their errors.
    std::string& Typing() { return typing_; }
    const std::deque<std::string>& Shown() const { return shown_; }
    void Show(std::string line);
    static constexpr size_t kShownLines = 8;

private:
    std::map<std::string, Command> commands_;
    bool open_ = false;
    std::string typing_;
    std::deque<std::string> shown_;
};

}  // namespace console
