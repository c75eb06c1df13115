/*
 * Turns the argument list into a ClientOptions, or into a failure whose text names the problem.
 * Parse walks the arguments once from left to right, storing plain switches directly and fetching
 * the following argument for options that carry a value. The first bad argument ends the walk;
 * rules that tie options to each other are checked after it, so the order of options does not
 * matter to them. A repeated option overwrites its earlier value, except --call, which adds to a
 * list.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {

using Parsed = engine::Result<ClientOptions>;

// The whole text must be a number: "12x" stops at the x and fails, as do empty text, a negative
// number and one too large for int. out changes only on success.
bool ParseFrames(const std::string& text, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0) return false;
    out = value;
    return true;
}

}  // namespace

engine::Result<ClientOptions> CommandLine::Parse(const std::vector<std::string>& args) {
    ClientOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop does not read it again as an option. The reference a
        // still names the option, which the comparisons and error texts below rely on.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on from here, so a later bad option still turns the result into a
            // failure.
            o.help = true;
        } else if (a == "--development") {
            o.development = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--host-stdin") {
            o.hostStdin = true;
        } else if (a == "--scheme" || a == "--domain" || a == "--gateway" || a == "--frames" || a == "--screenshot" ||
                   a == "--screenshot-scene" || a == "--data" || a == "--call" || a == "--script") {
            if (!value(v)) return Parsed::Fail(a + " needs a value");
            if (a == "--scheme") {
                if (v != "http" && v != "https") return Parsed::Fail("--scheme must be http or https");
                o.scheme = v;
            } else if (a == "--domain") {
                // Refuses a full URL or a path; "localhost:3000" passes, and the port itself is
                // not checked.
                if (v.empty() || v.find_first_of("/?# ") != std::string::npos)
                    return Parsed::Fail("--domain takes a host, optionally with :port");
                o.domain = v;
            } else if (a == "--gateway") {
                // Searching backwards from position 0 can match only at the start, which makes
                // this a prefix test.
                if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
                    return Parsed::Fail("--gateway takes an http:// or https:// URL");
                o.gateway = v;
            } else if (a == "--frames") {
                if (!ParseFrames(v, o.frames)) return Parsed::Fail("--frames takes a whole number of frames");
            } else if (a == "--screenshot") {
                o.screenshot = v;
            } else if (a == "--screenshot-scene") {
                o.screenshotScene = v;
            } else if (a == "--data") {
                o.dataDir = v;
            } else if (a == "--script") {
                o.scriptFile = v;
            } else {
                const size_t eq = v.find('=');
                // Splits at the first equals sign: "SetUserData=a=b" gives the argument "a=b". The
                // argument may be empty, the entry may not.
                if (eq == std::string::npos || eq == 0) return Parsed::Fail("--call takes Entry=argument");
                o.hostCalls.emplace_back(v.substr(0, eq), v.substr(eq + 1));
            }
        } else {
            return Parsed::Fail("unknown option " + a);
        }
    }
    // Scripts take their commands from stdin, which --host-stdin would read as well.
    if (!o.scriptFile.empty() && (!o.development || o.hostStdin))
        return Parsed::Fail("--script needs --development, without --host-stdin");
    if (!o.screenshotScene.empty() && o.screenshot.empty())
        return Parsed::Fail("--screenshot-scene needs --screenshot FILE");
    return Parsed::Ok(std::move(o));
}

// The entry names repeat HostBridge::EntryPoints by hand, so a new one has to be added here too.
std::string CommandLine::Usage() {
    return "usage: client [options]\n"
           "  --scheme http|https     scheme of the backend (default https)\n"
           "  --domain HOST[:PORT]    backend host, instead of the production or development host\n"
           "  --gateway URL           live gateway URL, e.g. http://127.0.0.1:3000/gateway/\n"
           "  --development           development build: development hosts and the developer console\n"
           "  --headless              no window, even when a display exists\n"
           "  --frames N              quit after N frames (0: no limit)\n"
           "  --screenshot FILE       write a PNG of the screen at exit\n"
           "  --screenshot-scene NAME write it when scene NAME is shown instead (headless: then quit)\n"
           "  --data DIR              folder of the preference store (default: in memory)\n"
           "  --call Entry=ARG        call a host-bridge entry point once the client is up (repeatable):\n"
           "                          SetUserData, SetBrowser, SetIsInDiscordEmbed, OnIapPurchased,\n"
           "                          OnJoinWithPartyKey, OnJoinWithShareCode,\n"
           "                          OnDiscordAccessTokenUpdated, OnDiscordNameUpdated\n"
           "  --host-stdin            read further host-bridge calls from stdin, \"Entry argument\" a line\n"
           "  --script FILE           tests: script commands on the console (stdin), the client's state\n"
           "                          written to FILE (needs --development; with or without a window)\n"
           "  --help                  print this text\n";
}
