/*
 * Drives the client by console commands and reports its state as lines in a file. OnLateFrame is
 * the pump: it registers the commands once the console object exists, then on each call runs one
 * queued input step, tries the pending steps and writes the status line if it changed. Game
 * commands raise events or call the map directly, input commands queue steps in pointer_, and work
 * that must wait for an object goes through Later. The registered commands hold a pointer to the
 * channel, so it must live as long as they can be run.
 */
#include "app/ScriptChannel.h"

#include <charconv>
#include <set>
#include <cstdio>
#include <sstream>

#include "core/EventManager.h"
#include "core/TransformExtensions.h"
#include "core/input/InputEvents.h"
#include "frontend/SearchMatchmakingPopup.h"
#include "hud/MatchVanillaResultWidget.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/LocalPlayerMovementHandler.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"
#include "ui/PopupEvents.h"
#include "ui/TransitionManager.h"
#include "world/CurrentMap.h"
#include "world/InteractableActor.h"
#include "world/LocalMapSabotage.h"
#include "world/LocalMapTaskTrigger.h"

namespace {

const char* const kConsoleObject = "Console";
constexpr int kPatience = 600;  // frames a deferred step may wait

// Null without a runner, so callers test the result before using it.
GamePlayer* Local() { return GameRunner::Exists() ? GameRunner::Current()->LocalPlayer() : nullptr; }

// Reads into a wider type first, so that "256" is refused instead of wrapping to 0. An unsigned
// parse also refuses a minus sign. out is written only on success.
bool PlayerId(const std::string& text, uint8_t& out) {
    unsigned v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v > 255) return false;
    out = static_cast<uint8_t>(v);
    return true;
}

// Also used for wheel turns and frame counts. The limit keeps the arithmetic of drag within int: a
// span of 200000 times 600 frames is 120 million. Unlike PlayerId it may change out even when it
// fails, so callers must not use the value then.
bool Coordinate(const std::string& text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= -100000 && out <= 100000;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" escapes (for spaces, "%20"); false on a broken escape.
bool PercentDecode(const std::string& in, std::string& out) {
    // One pass over the input, so a decoded percent sign is not decoded again: "%2520" becomes
    // "%20".
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        // Both digits must lie inside the text: "%2" has size 2 and fails at i = 0, while "%20"
        // has size 3 and passes.
        if (i + 2 >= in.size()) return false;
        const int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
        if (hi < 0 || lo < 0) return false;
        // For "%20" this is 2 * 16 + 0 = 32, a space. Bytes above 127 pass too, so UTF-8 can be
        // escaped byte by byte.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Gives the first visible widget found, or null. Status, tap and its search for objects rely on
// this one notion of the open mini-game.
LocalTaskWidget* OpenTask(engine::Engine& e) {
    for (auto* w : e.FindObjectsOfType<LocalTaskWidget>())
        if (w->IsVisible()) return w;
    return nullptr;
}

}  // namespace

// Mode "w" empties an existing file. If opening fails out_ stays null and Write drops its lines,
// while the commands go on working.
ScriptChannel::ScriptChannel(const std::string& statusFile) : out_(std::fopen(statusFile.c_str(), "w")) {}

ScriptChannel::~ScriptChannel() {
    if (out_) std::fclose(out_);
}

// Flushes after each line, so a process that follows the file sees it at once instead of when the
// buffer fills.
void ScriptChannel::Write(const std::string& line) {
    if (!out_) return;
    std::fputs((line + "\n").c_str(), out_);
    std::fflush(out_);
}

// step returns true when it is done. It is tried once per OnLateFrame, at most frames times, and
// what names it in the timeout message.
void ScriptChannel::Later(std::string what, int frames, std::function<bool()> step) {
    pending_.push_back({std::move(what), frames, std::move(step)});
}

// Queues one step per frame: move, press, frames - 1 empty steps, release. With frames = 1 the
// release comes in the frame after the press; with 3 it comes three frames after.
void ScriptChannel::Press(engine::Vector2 p, int frames) {
    pointer_.push_back([p] { input::ScriptedInput().MoveMouse(p); });
    pointer_.push_back([p] { input::ScriptedInput().MouseDown(0, p); });
    for (int i = 1; i < frames; ++i) pointer_.push_back([] {});
    pointer_.push_back([p] { input::ScriptedInput().MouseUp(0, p); });
}

// push returns an error text, empty on success. By the time it runs the command has long returned,
// so a failure can be reported only through the file.
void ScriptChannel::Inject(std::string what, std::function<std::string()> push) {
    pointer_.push_back([this, what = std::move(what), push = std::move(push)] {
        std::string error = push();
        if (!error.empty()) Write("error " + what + ": " + error);
    });
}

// Wraps run so that its error text reaches both the status file and the console. Handlers index
// their arguments without checking the count, so args must name as many as the handler reads.
void ScriptChannel::AddCommand(engine::Engine& e, std::string name, std::vector<std::string> args,
                               std::string description, Command run) {
    console::DeveloperConsole::Of(e).Register({name, std::move(description), std::move(args),
                                               [this, name, run = std::move(run)](const std::vector<std::string>& a) {
                                                   std::string error = run(a);
                                                   if (!error.empty()) Write("error " + name + ": " + error);
                                                   return error;
                                               }});
}

void ScriptChannel::RegisterWindowInput(engine::Engine& e) {
    // Window points: pixels from the top left corner, y down.
    auto point = [](const std::vector<std::string>& a, size_t i, int& x, int& y) {
        // Reads two neighbouring arguments starting at i; drag uses it at 0 and at 2.
        return Coordinate(a[i], x) && Coordinate(a[i + 1], y);
    };
    input::SdlEventInjector* w = &window_;
    for (bool down : {true, false}) {
        AddCommand(e, down ? "key-down" : "key-up", {"key"},
                   down ? "Press a key by its SDL name (D, Return, Left_Ctrl)" : "Release a key",
                   [this, w, down](const std::vector<std::string>& a) {
                       // Copied because the queued step runs after the argument list is gone.
                       const std::string key = a[0];
                       Inject(down ? "key-down" : "key-up", [w, key, down] { return w->Key(key, down); });
                       return std::string();
                   });
    }
    AddCommand(e, "key", {"key"}, "Press a key and release it the next frame",
               [this, w](const std::vector<std::string>& a) {
                   const std::string key = a[0];
                   // Two separate steps, so the key is seen as held for a frame before it is
                   // released.
                   Inject("key", [w, key] { return w->Key(key, true); });
                   Inject("key", [w, key] { return w->Key(key, false); });
                   return std::string();
               });
    AddCommand(e, "pointer-move", {"x", "y"}, "Move the pointer to a window point",
               [this, w, point](const std::vector<std::string>& a) {
                   int x = 0, y = 0;
                   if (!point(a, 0, x, y)) return std::string("not a window point");
                   Inject("pointer-move", [w, x, y] { return w->MouseMove(x, y); });
                   return std::string();
               });
    for (bool down : {true, false}) {
        AddCommand(e, down ? "pointer-down" : "pointer-up", {"x", "y"},
                   down ? "Press the left button at a window point" : "Release it",
                   [this, w, point, down](const std::vector<std::string>& a) {
                       int x = 0, y = 0;
                       if (!point(a, 0, x, y)) return std::string("not a window point");
                       Inject(down ? "pointer-down" : "pointer-up",
                              [w, x, y, down] { return w->MouseButton(x, y, 0, down); });
                       return std::string();
                   });
    }
    AddCommand(e, "click", {"x", "y"}, "Move to a window point, then press and release there within one frame",
               [this, w, point](const std::vector<std::string>& a) {
                   int x = 0, y = 0;
                   if (!point(a, 0, x, y)) return std::string("not a window point");
                   Inject("click", [w, x, y] { return w->MouseMove(x, y); });
                   // Press and release share one step, unlike key, so both arrive within the same
                   // frame. If the press fails its error is returned and the release is skipped.
                   Inject("click", [w, x, y] {
                       std::string error = w->MouseButton(x, y, 0, true);
                       return error.empty() ? w->MouseButton(x, y, 0, false) : error;
                   });
                   return std::string();
               });
    AddCommand(e, "drag", {"x1", "y1", "x2", "y2", "frames"},
               "Press at one point, move to another over the frames, release there",
               [this, w, point](const std::vector<std::string>& a) {
                   int x1 = 0, y1 = 0, x2 = 0, y2 = 0, frames = 0;
                   if (!point(a, 0, x1, y1) || !point(a, 2, x2, y2)) return std::string("not a window point");
                   // Below 1 the loop would queue no moves; the upper limit bounds the queue to
                   // 603 steps for one drag.
                   if (!Coordinate(a[4], frames) || frames < 1 || frames > 600)
                       return std::string("frames must be 1 to 600");
                   Inject("drag", [w, x1, y1] { return w->MouseMove(x1, y1); });
                   Inject("drag", [w, x1, y1] { return w->MouseButton(x1, y1, 0, true); });
                   for (int i = 1; i <= frames; ++i) {
                       // Each point is computed from the start, so rounding does not add up, and
                       // the last one is exactly the end point. From 10 to 20 over 4 frames x goes
                       // 12, 15, 17, 20.
                       const int x = x1 + (x2 - x1) * i / frames, y = y1 + (y2 - y1) * i / frames;
                       Inject("drag", [w, x, y] { return w->MouseMove(x, y); });
                   }
                   Inject("drag", [w, x2, y2] { return w->MouseButton(x2, y2, 0, false); });
                   return std::string();
               });
    AddCommand(e, "wheel", {"dx", "dy"}, "Turn the mouse wheel", [this, w](const std::vector<std::string>& a) {
        int dx = 0, dy = 0;
        if (!Coordinate(a[0], dx) || !Coordinate(a[1], dy)) return std::string("not a wheel turn");
        Inject("wheel", [w, dx, dy] { return w->Wheel(dx, dy); });
        return std::string();
    });
    AddCommand(e, "type", {"text"}, "Type text (UTF-8; %20 for a space, %25 for a percent sign)",
               [this, w](const std::vector<std::string>& a) {
                   std::string text;
                   // Decoded before queueing, so a broken escape is the command's own error and
                   // nothing is typed.
                   if (!PercentDecode(a[0], text)) return std::string("broken % escape in ") + a[0];
                   Inject("type", [w, text] { return w->Text(text); });
                   return std::string();
               });
}

// Builds the whole state as one line of name=value fields, with "-" for an absent scene, state,
// sabotage or widget. OnLateFrame compares these lines as text, so a field that varies without a
// real change would fill the file.
std::string ScriptChannel::Status(engine::Engine& e) {
    std::ostringstream s;
    auto* t = e.FindObjectOfType<TransitionManager>(true);
    // During a transition the scene is reported as "-", so a script waiting for a scene name does
    // not go on too early.
    const std::string scene = t && !t->IsTransitionRunning() ? t->GetCurrentSceneName() : std::string();
    s << "status scene=" << (scene.empty() ? "-" : scene);
    GamePlayer* local = Local();
    if (GameRunner::Exists())
        s << " state=" << int(GameRunner::Current()->CurrentState());
    else
        s << " state=-";
    if (local) {
        int done = 0;
        // A null task adds nothing to the completed count but is still part of the total.
        for (auto& [id, task] : local->tasks) done += task && task->IsCompleted();
        s << " id=" << int(local->id) << " leader=" << int(local->isLeader) << " role=" << int(local->role)
          << " dead=" << int(local->isDead) << " tasks=" << done << "/" << local->tasks.size();
        if (local->movementHandler) {
            // Whole tenths, so that a standing player writes no new line.
            const engine::Vector3 p = local->movementHandler->Position();
            char at[64];
            std::snprintf(at, sizeof at, " at=%.1f,%.1f", double(p.x), double(p.z));
            s << at;
        }
    } else {
        // Without a local player the role, task and position fields are left out, not written as
        // zeros.
        s << " id=0";
    }
    // Active sabotages by id, in order.
    std::set<int> active;
    // The set sorts the ids, so the same active sabotages give the same text whatever order the
    // map yields them in: 7 and 3 read "3,7".
    if (GameMap* map = CurrentMap::Map())
        for (auto& [id, sabotage] : map->Sabotages())
            if (sabotage && sabotage->isActive) active.insert(id);
    std::string ids;
    for (int id : active) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    s << " sabotages=" << (ids.empty() ? "-" : ids);
    LocalTaskWidget* open = OpenTask(e);
    s << " widget=" << (open ? open->GetGameObject().Name() : std::string("-"));
    bool result = false;
    for (auto* w : e.FindObjectsOfType<MatchVanillaResultWidget>()) result = result || w->IsVisible();
    s << " result=" << int(result);
    return s.str();
}

void ScriptChannel::Register(engine::Engine& e) {
    engine::Engine* engine = &e;
    AddCommand(e, "matchmake", {}, "Search a match as the play button does",
               [this, engine](const std::vector<std::string>&) {
                   ShowPopupEvent play;
                   play.popupType = PopupType::MatchmakingOptions;
                   RaiseEvent(play);
                   // The popup may not exist yet when the event has been raised, so finding it is
                   // retried each frame. The command itself reports success at once; a popup that
                   // never comes shows up later as a timeout error.
                   Later("matchmake", kPatience, [engine] {
                       auto* popup = engine->FindObjectOfType<SearchMatchmakingPopup>();
                       if (!popup) return false;
                       popup->OnTriggerMatchmaking();
                       return true;
                   });
                   return std::string();
               });
    AddCommand(e, "start-round", {}, "Start the round (leader)", [](const std::vector<std::string>&) {
        RaiseEvent(InputStartRoundEvent{});
        return std::string();
    });
    AddCommand(e, "call-meeting", {}, "Call an emergency meeting", [](const std::vector<std::string>&) {
        RaiseEvent(InputCallMeetingEvent{});
        return std::string();
    });
    // Shared by the commands aimed at a player: make turns the checked id into the event to raise.
    // e is captured by reference for use during Register; the stored handler keeps only make.
    auto targeted = [this, &e](const char* name, const char* description, auto make) {
        AddCommand(e, name, {"player"}, description, [make](const std::vector<std::string>& a) {
            uint8_t id = 0;
            if (!PlayerId(a[0], id)) return std::string("not a player id: ") + a[0];
            RaiseEvent(make(id));
            return std::string();
        });
    };
    // PlayerId accepts 0, which is what lets a vote be skipped.
    targeted("vote", "Vote for a player (0 skips)", [](uint8_t id) {
        InputCastVoteEvent v;
        v.targetId = id;
        return v;
    });
    targeted("murder", "Murder a player", [](uint8_t id) {
        InputMurderPlayerEvent v;
        v.targetId = id;
        return v;
    });
    targeted("report", "Report a player's body", [](uint8_t id) {
        InputReportBodyEvent v;
        v.targetId = id;
        return v;
    });
    AddCommand(e, "sabotage", {"id"}, "Trigger a sabotage of the map", [](const std::vector<std::string>& a) {
        uint8_t id = 0;
        // The same parser serves sabotage ids, but here 0 is refused.
        if (!PlayerId(a[0], id) || id == 0) return std::string("not a sabotage id: ") + a[0];
        InputTriggerSabotageEvent v;
        v.sabotageId = id;
        RaiseEvent(v);
        return std::string();
    });
    AddCommand(e, "use", {"console"}, "Use a map console as the use key does", [](const std::vector<std::string>& a) {
        GameMap* map = CurrentMap::Map();
        GamePlayer* local = Local();
        if (!map || !local || !local->interactableActor) return std::string("no map or local player");
        auto it = map->TaskTriggers().find(a[0]);
        if (it == map->TaskTriggers().end() || !it->second) return "no console " + a[0];
        // Checked here because the trigger is called directly. An unarmed console is reported as
        // an error instead of being triggered.
        if (!it->second->IsInteractable()) return "console " + a[0] + " is not armed";
        it->second->OnTriggerAction(*local->interactableActor);
        return std::string();
    });
    // Finds an object by name below the open widget and writes its centre to at. Returns an error
    // text, and leaves at alone, if there is no widget, no such object or no RectTransform on it.
    auto centre = [engine](const std::string& name, engine::Vector2& at) -> std::string {
        LocalTaskWidget* w = OpenTask(*engine);
        if (!w) return "no mini-game open";
        engine::Transform* t = TransformExtensions::FindRecursive(&w->GetGameObject().GetTransform(), name);
        auto* rt = t ? t->GetGameObject().GetComponent<ui::RectTransform>() : nullptr;
        if (!rt) return "no object " + name;
        auto c = rt->GetWorldCorners();
        // Corners 0 and 2 are taken as opposite ones, so their mean is the centre: (100, 50) and
        // (300, 150) give (200, 100).
        at = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        return {};
    };
    AddCommand(e, "tap", {"object"}, "Tap the centre of an object of the open mini-game",
               [this, centre](const std::vector<std::string>& a) {
                   engine::Vector2 at;
                   std::string error = centre(a[0], at);
                   // The point is fixed now; an object that moves before the queued press runs is
                   // not followed.
                   if (error.empty()) Press(at, 1);
                   return error;
               });
    AddCommand(e, "screenshot", {"file"}, "Write a PNG of the screen", [this](const std::vector<std::string>& a) {
        std::string error;
        if (!render::RenderSystem::Screenshot(a[0], &error)) return "screenshot failed: " + error;
        // Written after the screenshot call has succeeded, so a script can wait for this line
        // before it opens the image.
        Write("shot " + a[0]);
        return std::string();
    });
    AddCommand(e, "quit", {}, "Quit the client", [engine](const std::vector<std::string>&) {
        // Only asks for the end; the "quit" line in the file comes from OnQuit.
        engine->RequestQuit();
        return std::string();
    });
}

void ScriptChannel::OnLateFrame(engine::Engine& e) {
    // Registration waits for the console object and happens once. "ready" comes after both groups
    // are registered, so a script that waits for it finds the commands in place.
    if (!registered_ && e.Find(kConsoleObject)) {
        Register(e);
        RegisterWindowInput(e);
        registered_ = true;
        Write("ready");
    }
    // At most one input step per call. This is what spreads a press and its release, queued as
    // separate steps, over different frames.
    if (!pointer_.empty()) {
        pointer_.front()();
        pointer_.pop_front();
    }
    // The count is taken before the loop, so a step put back at the end is not tried twice in one
    // frame.
    for (size_t n = pending_.size(); n > 0; --n) {
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        if (p.step()) continue;
        // The count drops after a failed try: a step given 600 frames times out on its 600th
        // failure.
        if (--p.framesLeft <= 0)
            Write("error " + p.what + " timed out");
        else
            pending_.push_back(std::move(p));
    }
    // Taken after the steps above, so the line includes what they have already changed.
    std::string status = Status(e);
    if (status != last_) {
        last_ = status;
        Write(status);
    }
}

void ScriptChannel::OnQuit(engine::Engine&) { Write("quit"); }
