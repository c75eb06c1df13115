#pragma once
// The vitals screen: one row per player of the match, alive or dead. Nothing is sent to the
// server; the rows follow the match's own events.
#include <cstddef>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "ui/UIWidget.h"

class HUDVitalsEntry;
struct GameRoundStartedEvent;
struct GameRoundEndedEvent;
struct GamePlayerMurderedEvent;
struct GamePlayerGoneEvent;
struct InputBackEvent;
struct GameHideAllPopupsEvent;

class VitalsMachineWidget : public UIWidget {
public:
    static constexpr const char* kEntryTemplate = "Prefabs/UI/HUD/InGame/VitalsEntry";

    engine::Ref<engine::Transform> entriesContainer;
    std::vector<engine::Ref<HUDVitalsEntry>> vitalsEntries;

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    virtual void UpdateEntries();

protected:
    void OnDestroy() override;
    // Where a row made for index i goes; the base leaves it to the container.
    virtual void PlaceNewEntry(HUDVitalsEntry& entry, size_t index) {
        (void)entry;
        (void)index;
    }

private:
    void OnRefresh() { UpdateEntries(); }
    void OnRoundStarted(const GameRoundStartedEvent&) { OnRefresh(); }
    void OnRoundEnded(const GameRoundEndedEvent&) { OnRefresh(); }
    void OnMurdered(const GamePlayerMurderedEvent&) { OnRefresh(); }
    void OnGone(const GamePlayerGoneEvent&) { OnRefresh(); }
    void OnInputBack(const InputBackEvent&) { Hide(false); }
    void OnHideAllPopups(const GameHideAllPopupsEvent&);
    bool listening_ = false;
};
