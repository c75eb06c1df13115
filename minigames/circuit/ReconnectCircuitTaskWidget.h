#pragma once
// The reconnect-circuit game: slide the board until its pins line up with the outlined
// connectors of the strip, then push it down onto them.
#include <memory>
#include <vector>

#include "minigames/circuit/HUDSlidableCircuit.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "tasks/LocalTaskWidget.h"

class ReconnectCircuitTaskWidget : public LocalTaskWidget {
public:
    engine::Ref<HUDSlidableCircuit> circuit;
    engine::Ref<ui::RectTransform> connctionsArea;
    std::shared_ptr<render::Material> outlineMaterial;
    engine::Ref<engine::GameObject> onConnectVFX;
    bool checkCircuitPosition = false;
    float completionTreshold = 0;
    engine::Ref<ui::RectTransform> targetPosition;
    std::vector<engine::Ref<ui::Image>> tagetConnectors;
    std::vector<engine::Ref<engine::GameObject>> circuitConnectors;
    float distanceToTarget = 0;

    void ResetTask();
    void CleanConnectors();
    void PlaceCircuitConnector();
    void OnCircuitPositionChange(bool value) { checkCircuitPosition = value; }
    void OnCircuitConnected();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // A decoy whose near edge lies at position; its width.
    float CreateConnection(int id, float position);
    void CreateConnection(int id, float x, float y);
    void SetConnectorsCenterPosition(float currentPosition, float pinConnectorsStart);
    tween::TweenPtr settle_;
};
