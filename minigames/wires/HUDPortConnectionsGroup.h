/*
 * Declares the link between the ports and the widget: it owns the deal of ids and colours for one
 * panel and passes completion upward through two callbacks. The port lists stay empty until
 * InitializePortConnections has run.
 */
#pragma once
// One panel of the connect-wires repair: left ports and right ports dealt the same ids and
// colours in independent random orders.
#include <functional>
#include <string>
#include <vector>

#include "minigames/wires/HUDDeparturePort.h"
#include "minigames/wires/HUDDestinationPort.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

class HUDPortConnectionsGroup : public engine::Component {
public:
    engine::Ref<engine::GameObject> leftPortConnectionsContainer;
    engine::Ref<engine::GameObject> rightPortConnectionsContainer;
    // Indexed by id; white until the template supplies real colours.
    std::vector<engine::Color> portConnectionsColors = std::vector<engine::Color>(3, engine::Color::White());
    std::vector<engine::Ref<HUDDeparturePort>> departurePortConnections;
    std::vector<engine::Ref<HUDDestinationPort>> destinationPortConnections;
    // Shuffled in place, so each deal starts from the last order. Every value is both the id that
    // pairs two ports and a colour index, so 0 to 2 fits three colours.
    std::vector<int> connectionIds{0, 1, 2};
    bool isCompleted = false;
    std::function<void()> OnCompleted;
    std::function<void()> OnCableConnected;
    std::vector<std::string> sFX{"Sounds/SFX/SFX_ElectricSpark1", "Sounds/SFX/SFX_ElectricSpark2",
                                 "Sounds/SFX/SFX_ElectricSpark3", "Sounds/SFX/SFX_ElectricSpark4"};

    // Zero before initialization, as it counts the left ports found.
    int GetNumberOfPairPorts() const { return static_cast<int>(departurePortConnections.size()); }
    bool IsCompleted() const { return isCompleted; }
    void InitializePortConnections(std::function<void()> onSectionCompleted, std::function<void()> onCableConnected);
    void CheckPortConnectionsCompleted();
    void ShuffleConnections();
    void ResetState();

protected:
    void OnDestroy() override;

private:
    void Colour(HUDPortConnection& port, size_t i) const;
};
