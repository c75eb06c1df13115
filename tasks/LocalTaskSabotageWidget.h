#pragma once
// Base of every sabotage repair screen: instead of completing, it reports that the player holds
// the repair (TriggerHeld) and that they let go (TriggerReleased); it never closes by itself.
// The first close while bound to a sabotage unbinds it and releases.
#include <cstdint>
#include <functional>

#include "platform/engine/Ref.h"
#include "tasks/LocalTaskWidget.h"

class LocalMapSabotage;

class LocalTaskSabotageWidget : public LocalTaskWidget {
public:
    engine::Ref<LocalMapSabotage> sabotage;
    uint8_t completionId = 0;  // the repair slot while bound
    std::function<void()> onHeld;
    std::function<void()> onReleased;

    LocalMapSabotage* Sabotage() const { return sabotage.Get(); }
    uint8_t CompletionId() const { return completionId; }
    // Binds the widget to a sabotage and repair slot.
    void SetSabotageTask(LocalMapSabotage* value, uint8_t id);
    bool IsBound() const { return bound_; }
    void SetOnHeld(std::function<void()> value) { onHeld = std::move(value); }
    void SetOnReleased(std::function<void()> value) { onReleased = std::move(value); }

    // Only warns: a repair reports held and released instead.
    void CompletedTask() override;
    // Step-done sound, success haptic, onHeld. Each call reports again.
    void TriggerHeld();
    // onReleased.
    void TriggerReleased();

protected:
    // The base opening, then self-closing off whatever the resource says.
    void OnOpen() override;
    // While bound: unbinds, then onReleased.
    void OnClose() override;

private:
    bool bound_ = false;
};
