#pragma once
// The kill scene seen by the murdered player: the killer and the victim in their outfits act
// out a kill on the cinematic's stage.
#include <vector>

#include "hud/CinematicDeathController.h"
#include "hud/CinematicVideoWidget.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

struct GamePlayerMurderedEvent;
class GamePlayer;

// Dresses the controller's actor from the player's own body: its type and what it wears.
void DressFromPlayer(CinematicDeathController& controller, const GamePlayer& player, bool killer);
// Every audio source under the object, inactive ones included, each set to the Effect volume.
std::vector<engine::Ref<audio::AudioSource>> CollectAudioSources(engine::GameObject& root);
void ApplyEffectVolume(const std::vector<engine::Ref<audio::AudioSource>>& audios);

class PlayerMurderedCinematicWidget : public CinematicVideoWidget {
public:
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

    engine::Ref<CinematicDeathController> deathCinematicController;
    std::vector<engine::Ref<audio::AudioSource>> audios;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnPlayerMurdered(const GamePlayerMurderedEvent& e);
};
