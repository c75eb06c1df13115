/*
 * Keeps an engine's console commands and its latest output. Execute splits a line at white space,
 * looks up the first word and runs the command only when the argument count fits, so a command can
 * index its declared arguments without checking.
 */
#include "platform/console/DeveloperConsole.h"

#include <sstream>

#include "platform/engine/Engine.h"

namespace console {

DeveloperConsole& DeveloperConsole::Of(engine::Engine& engine) { return engine.Slot<DeveloperConsole>(); }

bool DeveloperConsole::Register(Command command) {
    if (command.name.empty() || commands_.count(command.name)) return false;
    // The key needs its own copy, since command is moved from in the same call.
    std::string name = command.name;
    commands_.emplace(std::move(name), std::move(command));
    return true;
}

const Command* DeveloperConsole::Find(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

std::vector<const Command*> DeveloperConsole::Commands() const {
    std::vector<const Command*> out;
    // The pointers stay valid as commands are added, because a map does not move its elements.
    for (const auto& [name, c] : commands_) out.push_back(&c);
    return out;
}

std::string DeveloperConsole::Execute(const std::string& line) {
    std::istringstream in(line);
    std::string name, word;
    in >> name;
    std::vector<std::string> args;
    while (in >> word) args.push_back(word);
    if (name.empty()) return "No command given";
    const Command* c = Find(name);
    if (!c) return "Unknown command: " + name;
    if (args.size() != c->arguments.size())
        return "Usage: " + name + [&] {
            std::string u;
            for (const auto& a : c->arguments) u += " <" + a + ">";
            return u;
        }();
    try {
        // A command without a function succeeds and does nothing.
        return c->run ? c->run(args) : std::string();
    } catch (const std::exception& e) {
        return std::string("Command failed: ") + e.what();
    }
}

void DeveloperConsole::Show(std::string line) {
    shown_.push_back(std::move(line));
    while (shown_.size() > kShownLines) shown_.pop_front();
}

}  // namespace console
