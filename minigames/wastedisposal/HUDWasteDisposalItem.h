#pragma once
// A piece of waste that sinks through its parent; pressed, it burns up and reports itself.
// Taken from and returned to the object pool.
#include <string>
#include <vector>

#include "core/pools/PoolableObject.h"
#include "minigames/pieces/IClickable.h"
#include "platform/engine/Ref.h"
#include "platform/haptics/HapticType.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

class HUDWasteDisposalItem : public PoolableObject, public IClickable, public ui::IPointerDownHandler {
public:
    static constexpr const char* kBurnVFX = "Prefabs/VFX/UI/BurnWasteVFX";

    std::vector<Callback> onClicked;
    int points = 10;
    std::string pointsSFX;
    haptics::HapticType hapticType = haptics::HapticType::LightImpact;
    float speed = 1;
    bool canMove = false;
    engine::Ref<ui::RectTransform> rectTransform;

    void AddOnClicked(Callback callback) override;
    // Removes that listener (and its copies); others stay.
    void RemoveOnClicked(Callback callback) override;
    void OnClicked() override;
    void OnPointerDown(ui::PointerEventData&) override { OnClicked(); }
    int GetPoints() const { return points; }
    void SetSpeed(float value) { speed = value; }

protected:
    void OnCreate() override;
    void OnEnable() override { canMove = true; }
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ReturnToPool();
};
