#pragma once
// The chest keys: colour keys open the chest's locks, then the garlic inside is dragged onto the
// vampire.
#include <map>
#include <memory>
#include <string>

#include "minigames/colorkeys/ColorKeysTaskWidget.h"
#include "platform/render/Sprite.h"

enum class ChestKeysState { Closed = 0, Open = 1, Completed = 2 };

// The chest's look per state.
using ChestStatesDictionaty = std::map<ChestKeysState, engine::Ref<engine::GameObject>>;

class HUDChestGarlic;
class HUDChestVampire;

class ChestKeysWidget : public ColorKeysTaskWidget {
public:
    ChestStatesDictionaty stateToChests;
    engine::Ref<ui::Image> vampireImage;
    std::shared_ptr<render::Sprite> normalVampire;
    std::shared_ptr<render::Sprite> scaredVampire;
    engine::Ref<HUDChestGarlic> garlic;
    engine::Ref<HUDChestVampire> vampireSlot;
    std::string openChestSFX;
    ChestKeysState currentState = ChestKeysState::Closed;

    void CheckVictoryCondition() override;
    void SetState(ChestKeysState value) { currentState = value; }
    void UpdateView();
    void OnGarlicSnap(bool isSnapping);
    void OpenChest();
    void OnGarlicCompleted();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnDestroy() override;
};

// A chest key: outlined in its colour; while it sits in its lock the lock shows its keyhole.
class HUDChestLock;
class HUDChestKey : public HUDColorKeysKey {
public:
    static constexpr const char* BORDER_COLOR = "_BorderColor";
    static constexpr const char* BORDER_THICKNESS = "_BorderThickness";
    engine::Ref<ui::Image> frontKeyImage;
    engine::Ref<HUDChestLock> targetLock;

    void Initialize(HUDColorKeysSlot* slot, std::function<void()> onCompleted) override;
    void OnDrag(ui::PointerEventData& e) override;

protected:
    void OnConnectionCompleted() override {}
};

// A padlock of the chest that swaps to its keyhole view while its key is in.
class HUDChestLock : public HUDColorKeysSlot {
public:
    std::shared_ptr<render::Material> uiOutlineMaterialReference;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<ui::Image> lockRenderer;
    std::shared_ptr<render::Sprite> keyLockLockedSprite;
    engine::Ref<engine::GameObject> keyLockObject;
    engine::Ref<ui::Image> keyLockRenderer;
    std::shared_ptr<render::Sprite> keyLockUnlockedSprite;
    std::shared_ptr<render::Material> outlineClone;

    void ResetSlot() override;
    void UnlockGroove() override;
    void SwitchLockObjects(bool locked);
};

// The garlic's target: no lights, no groove.
class HUDChestVampire : public HUDColorKeysSlot {
public:
    void ResetSlot() override {}
    void UnlockGroove() override {}
};

// The garlic: draggable only once the chest is open; reports each entry into and exit from the
// vampire's reach.
class HUDChestGarlic : public HUDColorKeysKey {
public:
    engine::Vector2 initialPosition;
    engine::Ref<ui::RectTransform> rectTransform;
    bool canDrag = true;
    bool isSnapping = false;
    std::function<void(bool)> OnSnap;

    void Initialize(HUDColorKeysSlot* slot, std::function<void()> onCompleted) override;
    void SetCanDrag(bool value);
    void SetParent(engine::Transform* parent) { GetTransform().SetParent(parent, true); }
    void ResetGarlic();

    void OnBeginDrag(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnEndDrag(ui::PointerEventData& e) override;

protected:
    void OnConnectionCompleted() override { SetShown(sideKey, false); }
};
