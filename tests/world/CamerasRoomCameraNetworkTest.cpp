/*
 * Checks the order in which a camera network changes its own flag, raises its event and switches
 * its cameras. A listener on the shared event bus notes the flag and the cameras at the moment
 * each event arrives, and the test compares those notes with the state after the call. The same
 * order is expected when the network is closed directly, by the event that hides all popups, or by
 * Reset. The bus outlives the test, so the listeners have to be removed at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "match/GameMapEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupEvents.h"
#include "world/CamerasRoomCamera.h"
#include "world/CamerasRoomCameraNetwork.h"

namespace {

struct NetworkEvents {
    CamerasRoomCameraNetwork* network = nullptr;
    std::vector<std::string> log;

    // Reads the cameras as they are now. Each entry ends in a space, so two watched cameras give
    // "on on " and the expected strings need that last space too.
    std::string Cameras() const {
        std::string s;
        for (auto& c : network->cameras) s += c->IsWatched() ? "on " : "off ";
        return s;
    }
    void OnActivated(const GameMapCameraNetworkActivatedEvent& e) {
        log.push_back(std::string("activated active=") + (e.cameraNetwork->isActive ? "1" : "0") + " " + Cameras());
    }
    void OnDeactivated(const GameMapCameraNetworkDeactivatedEvent& e) {
        log.push_back(std::string("deactivated active=") + (e.cameraNetwork->isActive ? "1" : "0") + " " + Cameras());
    }
};

TEST(CamerasRoomCameraNetwork, RaisesItsEventBetweenMarkingAndSwitchingCameras) {
    engine::Engine e;
    auto* root = e.CreateObject("Network");
    auto* network = root->AddComponent<CamerasRoomCameraNetwork>();
    network->networkId = 3;
    for (int i = 0; i < 2; ++i)
        engine::GameObject::Create("Camera", &root->GetTransform())->AddComponent<CamerasRoomCamera>();
    // The cameras are created as children first, since Init is expected to find both of them.
    network->Init();
    ASSERT_EQ(network->cameras.size(), 2u);
    for (auto& c : network->cameras) EXPECT_FALSE(c->IsRendering()) << "a network starts hidden";

    NetworkEvents events{network, {}};
    // The bus is given the address of a local object. The checks from here on are EXPECTs, because
    // a failed ASSERT would return before the listeners are removed.
    EventManager::Instance()->AddListener(&events, &NetworkEvents::OnActivated);
    EventManager::Instance()->AddListener(&events, &NetworkEvents::OnDeactivated);

    network->OnActivated();
    EXPECT_EQ(events.Cameras(), "on on ");
    network->OnDeactivated();
    EXPECT_EQ(events.Cameras(), "off off ");
    // The flag has already changed in each note while the cameras still show their former state.
    EXPECT_EQ(events.log, (std::vector<std::string>{"activated active=1 off off ", "deactivated active=0 on on "}));

    // Hiding every panel closes only a watched network, locally.
    events.log.clear();
    // The network was deactivated above, so the event must not raise a second deactivation.
    EventManager::Instance()->Trigger(GameHideAllPopupsEvent{});
    EXPECT_TRUE(events.log.empty());
    network->OnActivated();
    network->DisplayCameraNetwork();
    // Drops the note of the activation, leaving just what the hiding causes.
    events.log.clear();
    EventManager::Instance()->Trigger(GameHideAllPopupsEvent{});
    EXPECT_EQ(events.log, (std::vector<std::string>{"deactivated active=0 on on "}));
    for (auto& c : network->cameras) EXPECT_FALSE(c->IsRendering());

    network->OnActivated();
    network->DisplayCameraNetwork();
    events.log.clear();
    network->Reset();
    EXPECT_FALSE(network->isActive);
    EXPECT_EQ(events.log, (std::vector<std::string>{"deactivated active=0 on on "}));
    for (auto& c : network->cameras) EXPECT_FALSE(c->IsRendering());

    // A destroyed network no longer hears the bus.
    engine::Destroy(root);
    // Lets the destruction go through before the next event is raised.
    e.Step(0.02f);
    EventManager::Instance()->Trigger(GameHideAllPopupsEvent{});
    EventManager::Instance()->RemoveListener(&events, &NetworkEvents::OnActivated);
    EventManager::Instance()->RemoveListener(&events, &NetworkEvents::OnDeactivated);
}

}  // namespace
