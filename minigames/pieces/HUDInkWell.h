#pragma once
// An inkwell: its level rises by fillSpeed per second on every drop step from the bottle, and it
// reports full once a drop step finds the level at its full height.
#include <string>

#include "minigames/pieces/ListenerList.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/RectTransform.h"

class HUDInkFiller;

class HUDInkWell : public engine::Component {
public:
    engine::Ref<ui::RectTransform> inkFiller;
    engine::Ref<ui::RectTransform> startFillArea;
    engine::Ref<ui::RectTransform> fillArea;
    float fillSpeed = 0;
    std::string pourInkSFX;
    float emptyYPos = 0;
    float filledYPos = 0;
    bool isFilled = false;
    engine::Vector2 filledPosition;
    engine::Vector2 emptyPosition;
    engine::Ref<ui::RectTransform> rectTransform;
    engine::Ref<audio::AudioSource> fillSFXSource;

    int AddOnFilling(std::function<void(HUDInkWell&)> l) { return onFilling_.Add(std::move(l)); }
    void RemoveOnFilling(int id) { onFilling_.Remove(id); }
    int AddOnFilled(std::function<void(HUDInkWell&)> l) { return onFilled_.Add(std::move(l)); }
    void RemoveOnFilled(int id) { onFilled_.Remove(id); }

    void OnSetup();
    // Empty, not filled, and no one listening to the filling any more.
    void ResetInkWell();
    float GetNormalizedFillProgress() const;
    bool IsFull() const;
    bool IsFilled() const { return isFilled; }
    bool IsInFillArea(const HUDInkFiller* filler) const;
    void FillWell();
    // One frame of ink falling in.
    void OnDropInk();
    ui::RectTransform* GetFillArea() const { return fillArea.Get(); }
    ui::RectTransform* GetStartArea() const { return startFillArea.Get(); }
    ui::RectTransform* GetRectTransform() const { return rectTransform.Get(); }

protected:
    void OnDisable() override { StopFillSound(); }
    void OnDestroy() override { StopFillSound(); }

private:
    float LevelY() const;
    void StopFillSound();

    ListenerList<HUDInkWell&> onFilling_;
    ListenerList<HUDInkWell&> onFilled_;
};
