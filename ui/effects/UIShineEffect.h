#pragma once
// A shine that sweeps across its object's rectangle while playing: its "Shine" child (a narrow
// light bar) crosses from the left edge to the right in `sweepSeconds`, then waits `pauseSeconds`.
// Stopped, the bar is hidden and the next play starts from the left edge.
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"

class UIShineEffect : public UIComponent {
public:
    float sweepSeconds = 0.6f;
    float pauseSeconds = 1.4f;
    engine::Ref<ui::RectTransform> bar;

    void OnInit() override;
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // 0 at the left edge, 1 at the right, during the sweep; -1 while paused or stopped.
    float SweepPosition() const;

protected:
    void OnUpdate() override;

private:
    void Place();

    bool playing_ = false;
    float elapsed_ = 0;
};
