/*
 * Runs a round of tapping elements, from opening to the call of Finish. OnSetup collects the
 * elements and points their callbacks here; OnOpen resets them and calls GenerateClickables,
 * directly or through the Generate routine. A finished element calls CheckCompletedTask, which
 * recounts from the elements' own state instead of keeping a running tally. totalClickableElemnts
 * is the number put in play so far, and isCompleted gates both the counting and the batches.
 * Overrides of the open and close hooks must keep calling these, since they also start and stop
 * the sound and the routine.
 */
#pragma once
// The click mini-game on any task widget base: picks a random set of its elements below
// "Clickables", gives each a random number of taps, optionally adds batches over time, shows a
// counter of done elements against the total, and finishes when every element in play is
// done. ClickElementsTaskWidget completes the task there; its repair twin reports held.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/CompositeFormat.h"
#include "core/TransformExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Text.h"
#include "tasks/TaskSound.h"
#include "tasks/click/HUDClickableElement.h"

struct Vector2Int {
    int x = 0;
    int y = 0;
};

template <class Base>
class ClickElementsGame : public Base {
public:
    static constexpr const char* kCounterFormat = "{0}/<color=#{2}>{1}";

    bool generateOverTime = false;
    float generateTime = 8;
    float initialDelay = 0.5f;
    Vector2Int numberOfClickableRandomBounds{1, 1};
    Vector2Int requiredClicksRandomBounds{1, 1};
    std::string textColorCode = "ff0000";
    std::string spawnSound;
    std::string onOpenSound;

    std::vector<engine::Ref<HUDClickableElement>> elements;
    int totalClickableElemnts = 0;
    int completedClickableElemnts = 0;
    engine::Ref<engine::GameObject> taskCompletedImage;
    engine::Ref<engine::GameObject> taskIncompletedImage;
    engine::Ref<ui::Text> statusValueText;
    engine::RoutineHandle generation;
    engine::Ref<audio::AudioSource> onOpenAudioSource;
    // True until the widget opens, so a completion reported before then is ignored.
    bool isCompleted = true;

    // Puts the next batch of elements in play.
    virtual void GenerateClickables() {
        auto& random = this->GetEngine().GetRandom();
        const int n = random.Range(numberOfClickableRandomBounds.x, numberOfClickableRandomBounds.y);
        int first = totalClickableElemnts;
        // Limits the total to the elements there are: with 6 elements, a first batch of 4 gives 4
        // and a second batch of 4 gives 6, so two elements are added.
        totalClickableElemnts = std::clamp(first + n, 0, static_cast<int>(elements.size()));
        // Shuffles by sorting on a random key per element; the order carries no other state, so it
        // can change between batches.
        std::vector<std::pair<float, engine::Ref<HUDClickableElement>>> keyed;
        for (auto& e : elements) keyed.emplace_back(random.Value(), e);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < keyed.size(); ++i) elements[i] = keyed[i].second;
        for (auto& ref : elements) {
            HUDClickableElement* e = ref.Get();
            // Elements still in play or already tapped keep their state, so a later batch draws
            // from the unused ones.
            if (!e || e->GetRequieredCliks() > 0 || e->wasClicked()) continue;
            if (first < totalClickableElemnts) {
                e->SetRequieredClicks(random.Range(requiredClicksRandomBounds.x, requiredClicksRandomBounds.y));
                ++first;
                if (!spawnSound.empty())
                    TaskSound::Play("Sounds/SFX/" + spawnSound + std::to_string(random.Range(1, 4)));
            } else {
                // The rest are set to zero taps, which marks them completed and, if so configured,
                // hides them.
                e->SetRequieredClicks(0);
            }
        }
        WriteCounter();
    }

    // Every element's completion: counts the done elements in play and finishes at the total.
    virtual void CheckCompletedTask() {
        // Stops a late completion from finishing the same round twice.
        if (isCompleted) return;
        completedClickableElemnts = 0;
        // An element out of play is also completed, with zero taps required, so the test on the
        // required taps is what keeps it out of the count.
        for (auto& ref : elements)
            if (auto* e = ref.Get(); e && e->IsCompleted() && e->GetRequieredCliks() > 0) ++completedClickableElemnts;
        WriteCounter();
        if (completedClickableElemnts != totalClickableElemnts) return;
        TaskSound::Stop(onOpenAudioSource);
        for (auto& ref : elements)
            if (auto* e = ref.Get()) e->SetInteractable(false);
        // Set before Finish, so the round is already over if Finish leads to closing, and the
        // Generate loop ends at its next check.
        SetCompleted(true);
        Finish();
    }

    // A tap that did not complete an element.
    virtual void OnClickElement() {}

    void SetCompleted(bool value) {
        isCompleted = value;
        if (auto* g = taskIncompletedImage.Get()) g->SetActive(!value);
        if (auto* g = taskCompletedImage.Get()) g->SetActive(value);
    }

protected:
    // What finishing means for the widget: completing the task or reporting the repair held.
    virtual void Finish() = 0;

    void OnSetup() override {
        Base::OnSetup();
        elements.clear();
        engine::Transform& root = this->GetTransform();
        if (auto* clickables = TransformExtensions::FindRecursive(&root, "Clickables"))
            for (auto* e : clickables->GetGameObject().template GetComponentsInChildren<HUDClickableElement>(true))
                elements.emplace_back(e);
        auto find = [&](const char* name) -> engine::GameObject* {
            auto* t = TransformExtensions::FindRecursive(&root, name);
            return t ? &t->GetGameObject() : nullptr;
        };
        taskIncompletedImage = engine::Ref<engine::GameObject>(find("StatusIncompleted"));
        taskCompletedImage = engine::Ref<engine::GameObject>(find("StatusCompleted"));
        if (auto* value = find("StatusValue"))
            statusValueText = engine::Ref<ui::Text>(value->template GetComponent<ui::Text>());
        // The elements hold the callbacks, so these carry a reference checked at call time, in
        // case the widget is gone first.
        engine::Ref<ClickElementsGame> self(this);
        for (auto& ref : elements)
            if (auto* e = ref.Get()) {
                // Assigning the list, not appending to it, keeps a repeated setup from reporting a
                // completion twice.
                e->OnCompleted = {[self] {
                    if (auto* w = self.Get()) w->CheckCompletedTask();
                }};
                e->OnClick = {[self] {
                    if (auto* w = self.Get()) w->OnClickElement();
                }};
            }
    }

    void OnOpen() override {
        Base::OnOpen();
        totalClickableElemnts = 0;
        completedClickableElemnts = 0;
        SetCompleted(false);
        if (!onOpenSound.empty()) {
            TaskSound::Stop(onOpenAudioSource);
            onOpenAudioSource = TaskSound::PlayLooping("Sounds/SFX/" + onOpenSound);
        }
        // Has to precede GenerateClickables: required taps left from the last round would make it
        // skip those elements.
        for (auto& ref : elements)
            if (auto* e = ref.Get()) e->ResetClickable();
        if (!generateOverTime) {
            GenerateClickables();
        } else {
            StopGeneration();
            generation = this->StartRoutine(Generate());
        }
    }

    void OnClose() override {
        Base::OnClose();
        StopGeneration();
        for (auto& ref : elements)
            if (auto* e = ref.Get()) e->Disable();
        TaskSound::Stop(onOpenAudioSource);
    }

    void OnDisable() override {
        Base::OnDisable();
        TaskSound::Stop(onOpenAudioSource);
    }

    void OnDestroy() override {
        Base::OnDestroy();
        TaskSound::Stop(onOpenAudioSource);
    }

    // With 2 of 5 done the text shows 2/5, and the colour starts after the slash, so it applies to
    // the total.
    void WriteCounter() {
        if (auto* text = statusValueText.Get())
            text->SetText(
                StringFormat(kCounterFormat, completedClickableElemnts, totalClickableElemnts, textColorCode));
    }

private:
    engine::Routine Generate() {
        // Takes the elements out of play for the wait before the first batch.
        for (auto& ref : elements)
            if (auto* e = ref.Get()) e->SetRequieredClicks(0);
        co_await engine::Seconds{initialDelay};
        while (!isCompleted) {
            GenerateClickables();
            co_await engine::Seconds{generateTime};
        }
        // The handle is cleared at the end so StopGeneration finds nothing left to stop.
        generation = {};
    }

    void StopGeneration() {
        if (generation.IsRunning()) this->StopRoutine(generation);
        generation = {};
    }
};
