#pragma once
// A network of security cameras in the map. The server reports which networks someone watches;
// the network mirrors that on its cameras' in-map look.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "world/CamerasRoomCamera.h"

struct GameHideAllPopupsEvent;

class CamerasRoomCameraNetwork : public engine::Component {
public:
    uint8_t networkId = 0;  // set in the map template
    bool isActive = false;
    // Its cameras in display order; taken from the children at Init when left empty.
    std::vector<engine::Ref<CamerasRoomCamera>> cameras;

    // Listens to the hide-all event, initialises its cameras and hides the network.
    void Init();
    virtual void OnActivated();
    virtual void OnDeactivated();
    void Reset();

    // Switches every camera's picture on or off.
    void DisplayCameraNetwork();
    void HideCameraNetwork();

protected:
    void OnDestroy() override;

private:
    void OnHideAllPopups(const GameHideAllPopupsEvent& e);
    bool listening_ = false;
};
