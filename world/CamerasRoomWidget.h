#pragma once
// The cameras-room viewer: the pictures of one camera network at a time on its screens, paged
// with next and previous; the server is told which network this client watches.
#include <vector>

#include "platform/engine/Ref.h"
#include "ui/UIWidget.h"

class CamerasRoomCameraDisplay;
class CamerasRoomCameraNetwork;
class UIComponent;
struct GameHideAllPopupsEvent;
struct InputBackEvent;
struct GamePlayerMurderedEvent;

class CamerasRoomWidget : public UIWidget {
public:
    static constexpr int CAMS_PER_NETWORK = 4;
    static constexpr const char* kSabotageMessageName = "SabotageMessage";
    // Size of the picture each screen shows, in pixels.
    static constexpr int kPictureWidth = 320, kPictureHeight = 180;

    // Left empty, the screens are the displays below the widget and the message its child of that name.
    std::vector<engine::Ref<CamerasRoomCameraDisplay>> cameraDisplays;
    engine::Ref<UIComponent> sabotageMessage;
    std::vector<engine::Ref<CamerasRoomCameraNetwork>> camerasNetwork;
    bool isInitialized = false;
    int currentNetwork = 0;
    bool shouldRenderNoise = false;

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    void SetShouldRenderNoise(bool value);
    void TriggerNextNetworkDisplay();
    void TriggerPreviousNetworkDisplay();
    void DisplayNetwork(CamerasRoomCameraNetwork* network);
    void HideAllCameras();
    void ActivateScreensStatic();
    void InitializeCameraDisplays();
    // Camera i of every network draws into the picture screen i shows.
    void PairCamerasWithScreens();
    void TriggerEnterCameraNetwork(CamerasRoomCameraNetwork* network);
    void TriggerLeaveCameraNetwork(CamerasRoomCameraNetwork* network);
    bool HasValidCameras() const { return !camerasNetwork.empty(); }
    CamerasRoomCameraNetwork* Shown() const;

protected:
    void OnDestroy() override;

private:
    void Page(int step);
    void ShowSabotageMessage(bool show);
    void OnHideAllPopups(const GameHideAllPopupsEvent& e);
    void OnInputBack(const InputBackEvent& e);
    void OnPlayerMurdered(const GamePlayerMurderedEvent& e);
    bool listening_ = false;
};
