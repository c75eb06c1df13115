#pragma once
// Base of the full-screen interludes of a match: plays for `duration` seconds after it is shown,
// ticking every frame, then hides itself.
#include "platform/render/ScreenCover.h"
#include "ui/UIWidget.h"

class CinematicWidget : public UIWidget, public render::ScreenCover {
public:
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    // Hands the widget to the cinematic queue; the delay has no effect.
    void Queue(float withDelay);
    virtual bool IsReady() const { return true; }
    bool IsPlaying() const { return playing_; }
    // Covers the screen while it has a covering graphic.
    bool CoversScreen(int screenWidth, int screenHeight) const final;
    // Its backdrop (a plain fill on the widget's own object) when that hides the whole screen.
    const engine::Component* CoveringGraphic(int screenWidth, int screenHeight) const override;

    float duration = 2.0f;
    float startedAt = 0.0f;

protected:
    // Every frame while the object is active, before the tick.
    virtual void OnCinematicUpdate() {}
    virtual void Tick(float timeReached) { (void)timeReached; }
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool playing_ = false;
};
