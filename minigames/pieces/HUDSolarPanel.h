#pragma once
// The draggable panel of the alignment games: slides sideways under the pointer strictly between
// two bounds, drifts towards the lower bound while left alone, and shows whether it fills.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Material.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class HUDSolarPanel : public engine::Component,
                      public ui::IPointerDownHandler,
                      public ui::IBeginDragHandler,
                      public ui::IDragHandler,
                      public ui::IEndDragHandler {
public:
    engine::Ref<ui::RectTransform> rectTransform;
    bool canDrag = true;
    engine::Vector3 targetPosition{};
    engine::Vector2 initialAnchoredPosition{};
    engine::Ref<engine::Transform> minPosition;
    engine::Ref<engine::Transform> maxPosition;
    std::string MOVING_SFX = "Sounds/SFX/SFX_AlignSolarPanelMinigameLoop";
    std::string GRAB_SFX = "Sounds/SFX/SFX_AlignSolarPanelMinigameAdjust";
    engine::Ref<audio::AudioSource> movingAudioSource;
    std::shared_ptr<render::Material> outlineMaterial;
    engine::Color notfillingColor = engine::Color::White();
    engine::Color fillingColor = engine::Color::White();
    std::vector<engine::Ref<ui::Image>> images;
    engine::Ref<engine::GameObject> particles;
    float returnSpeed = 0.5f;
    bool isDragging = false;
    bool isVisible = false;

    virtual void Init();
    void OnPointerDown(ui::PointerEventData& e) override;
    void OnBeginDrag(ui::PointerEventData& e) final;
    void OnDrag(ui::PointerEventData& e) final;
    void OnEndDrag(ui::PointerEventData& e) override;
    virtual void MovePanel(engine::Vector2 screenPosition);
    virtual void ResetPanel();
    virtual void SetVFX(bool filling);

    void SetCanDrag(bool value);
    ui::RectTransform* GetRectTransform() const { return rectTransform.Get(); }
    // World x of the two bounds.
    engine::Vector2 GetMovementBounds() const;
    void TryKillMovingSFX();
    void SetIsVisible(bool value) { isVisible = value; }

protected:
    void OnUpdate() override;
    void OnDisable() override { TryKillMovingSFX(); }
    void OnDestroy() override { TryKillMovingSFX(); }
    // The drift of a panel left alone.
    void Drift();
    void StopMovingSound();
    // Thickness, keywords and border colour of every image's material.
    void ApplyBorder(float thickness, bool breathing, engine::Color color);
};

// The rock machine: a panel whose middle part slides open and whose moving sound also plays
// while dragged.
class HUDMineralSynthMachine : public HUDSolarPanel {
public:
    engine::Ref<ui::RectTransform> midPartRectTransform;
    float lastPosition = 0;

    void DisableParticles();
    void OpenMidPart(float timeToOpen);
    void CloseMidPart(float timeToClose);
    void ResetPanel() override;
    void SetVFX(bool filling) override;

protected:
    void OnUpdate() override;

private:
    void MoveMidPart(engine::Vector2 to, float duration);
};

// The umbrella: its grab sound is one of grabSFXCount numbered variants, without a haptic.
class HUDDraculaUmbrella : public HUDSolarPanel {
public:
    int grabSFXCount = 0;
    void OnPointerDown(ui::PointerEventData& e) override;
};
