#pragma once
// Headless bench for task and repair widgets: an off-screen UI, recording audio and haptics, the
// task templates registered, a fake owner that opens "Prefabs/Tasks/{name}" as a task step or a
// repair action does and counts what the widget reports, scripted pointer input through the
// event system, and screenshots into the build folder's screenshots/.
//
//   taskbench::TaskBench bench;
//   auto* w = bench.Open<HoldButtonTaskWidget>("HoldButtonTaskWidget");
//   bench.Press(bench.CentreOf("Button"));
//   bench.StepFor(1.2f);
//   bench.Screenshot("HoldButtonTaskWidget");
//   EXPECT_EQ(bench.completed, 1);
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/haptics/HapticsDevice.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "tasks/LocalTaskSabotageWidget.h"
#include "tasks/LocalTaskWidget.h"
#include "tasks/TaskTemplates.h"
#include "tasks/TaskWidgetResource.h"

namespace taskbench {

// Draws only for screenshots: stepping the bench does not render every frame.
class StillRenderSystem : public render::RenderSystem {
public:
    using render::RenderSystem::RenderSystem;
    void OnRender(engine::Engine&) override {}
};

// <build folder>/screenshots, made on first use.
inline std::filesystem::path ScreenshotDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    auto dir = (ec ? std::filesystem::current_path() : exe.parent_path()) / "screenshots";
    std::filesystem::create_directories(dir, ec);
    return dir;
}

class TaskBench {
public:
    engine::Engine e;
    std::shared_ptr<audio::RecordingAudioDevice> audio = std::make_shared<audio::RecordingAudioDevice>();
    std::shared_ptr<haptics::RecordingHapticsDevice> haptics = std::make_shared<haptics::RecordingHapticsDevice>();
    std::optional<input::ScriptedInput> pointer;

    // What the fake owner gave the widget and what the widget reported to it.
    std::shared_ptr<LocalTaskState> state;
    std::shared_ptr<DataTaskAction> data;
    int completed = 0, closed = 0, held = 0, released = 0;
    engine::Ref<LocalTaskWidget> widget;

    // Extra templates (a mini-game family's own Register) run before the task system's.
    explicit TaskBench(std::function<void(engine::Engine&)> registerTemplates = {}, int width = 1920,
                       int height = 1080) {
        render::RenderSettings s;
        s.width = width;
        s.height = height;
        s.windowIfAvailable = false;
        auto still = std::make_shared<StillRenderSystem>(s);
        auto& registry = e.Slot<render::RenderRegistry>();
        registry.screenWidth = still->ScreenWidth();
        registry.screenHeight = still->ScreenHeight();
        e.AddSystem(still);
        ui::UISystem::Install(e, s);
        pointer.emplace();
        if (registerTemplates) registerTemplates(e);
        TaskTemplates::Register(e);
        auto* sound = AudioManager::Instance();
        sound->SetDevice(audio);
        sound->SetVolumeForAudioType(AudioType::Effect, 1);
        sound->SetVolumeForAudioType(AudioType::Music, 1);
        HapticsService::Instance()->Package().SetDevice(haptics);
        Step();
    }

    // Opens the widget as a task step does: a fresh state (Pending during the first opening, then
    // InProgress), a record named after the resource, callbacks counted. nullptr when the
    // resource is missing or has no widget of class W.
    template <class W = LocalTaskWidget>
    W* Open(const std::string& name, bool withData = true) {
        W* w = Make<W>(name);
        if (!w) return nullptr;
        state = std::make_shared<LocalTaskState>();
        data.reset();
        if (withData) {
            data = std::make_shared<DataTaskAction>();
            data->internalName = name;
        }
        w->state = state;
        w->data = data;
        w->onCompleted = [this] { ++completed; };
        w->onClosed = [this] { ++closed; };
        w->Init();
        w->Show(false);
        state->status = GameTaskActionStatus::InProgress;
        return w;
    }

    // Opens a repair widget as a repair action does, bound to no sabotage on repair slot `slot`.
    template <class W = LocalTaskSabotageWidget>
    W* OpenRepair(const std::string& name, uint8_t slot = 1) {
        W* w = Make<W>(name);
        if (!w) return nullptr;
        state = std::make_shared<LocalTaskState>();
        data = std::make_shared<DataTaskAction>();
        data->internalName = name;
        w->SetSabotageTask(nullptr, slot);
        w->state = state;
        w->data = data;
        w->onHeld = [this] { ++held; };
        w->onReleased = [this] { ++released; };
        w->Init();
        w->Show(false);
        state->status = GameTaskActionStatus::InProgress;
        return w;
    }

    void Step(float dt = 1.0f / 60) { e.Step(dt); }
    void StepFor(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) e.Step(dt);
    }
    // Steps until cond holds; false after timeout seconds of game time.
    bool StepUntil(const std::function<bool()>& cond, float timeout = 30, float dt = 1.0f / 60) {
        for (float t = 0; t < timeout; t += dt) {
            if (cond()) return true;
            e.Step(dt);
        }
        return cond();
    }

    // Pointer input in screen pixels (y up), delivered at the next frame, which these step.
    void Press(engine::Vector2 p) {
        pointer->MoveMouse(p);
        Step();
        pointer->MouseDown(0, p);
        Step();
    }
    void MoveTo(engine::Vector2 p) {
        pointer->MoveMouse(p);
        Step();
    }
    void Release(engine::Vector2 p) {
        pointer->MouseUp(0, p);
        Step();
    }
    void Click(engine::Vector2 p) {
        Press(p);
        Release(p);
    }
    // Press at from, steps moves to to, release there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10) {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Release(to);
    }

    // A descendant of the open widget by name (inactive ones too), or nullptr.
    engine::GameObject* Find(const std::string& name) const {
        LocalTaskWidget* w = widget.Get();
        return w ? FindIn(w->GetGameObject(), name) : nullptr;
    }
    // The screen centre of a rect (the task canvases draw in screen pixels).
    static engine::Vector2 CentreOf(const ui::RectTransform& rt) {
        auto c = rt.GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    engine::Vector2 CentreOf(const std::string& name) const {
        engine::GameObject* g = Find(name);
        auto* rt = g ? g->GetComponent<ui::RectTransform>() : nullptr;
        return rt ? CentreOf(*rt) : engine::Vector2{-1, -1};
    }

    // Draws the current frame into <build>/screenshots/<name>.png; the path, or empty on failure.
    std::string Screenshot(const std::string& name) {
        const auto path = (ScreenshotDir() / (name + ".png")).string();
        return render::RenderSystem::Screenshot(path) ? path : std::string();
    }

    // Sounds started so far, by clip path.
    std::vector<std::string> SoundsPlayed() const {
        std::vector<std::string> out;
        for (const auto& p : audio->started) out.push_back(p.clip);
        return out;
    }
    bool Played(const std::string& clip) const {
        for (const auto& p : audio->started)
            if (p.clip == clip) return true;
        return false;
    }

private:
    template <class W>
    W* Make(const std::string& name) {
        engine::GameObject* made =
            TaskWidgetResource::Instantiate(name, "Unable to open task because widget does not exist...");
        W* w = made ? made->GetComponentInChildren<W>(true) : nullptr;
        widget = engine::Ref<LocalTaskWidget>(w);
        completed = closed = held = released = 0;
        return w;
    }
    static engine::GameObject* FindIn(engine::GameObject& g, const std::string& name) {
        engine::Transform* t = TransformExtensions::FindRecursive(&g.GetTransform(), name);
        return t ? &t->GetGameObject() : nullptr;
    }
};

}  // namespace taskbench
