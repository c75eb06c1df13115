#pragma once
// The abduction scene, shown to everyone when the alien sabotage takes a player: the victim on
// the stage, the map's abduction animation, and "{0} was abducted" written after 5 s.
#include <string>
#include <vector>

#include "hud/CinematicDeathController.h"
#include "hud/CinematicVideoWidget.h"
#include "platform/engine/Ref.h"

struct GamePlayerMurderedEvent;
class UIDialogueAutoWriter;

class PlayerUFOCinematicWidget : public CinematicVideoWidget {
public:
    static constexpr const char* kAnimationPath = "Prefabs/Splash/Death/{0}/UFO";
    static constexpr float kLabelDelay = 5.0f;

    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    // Writes the label and loads the map's animation; nothing for an unknown map.
    void LoadMapAnimation(int mapId);

    engine::Ref<engine::Transform> animationContainer;
    engine::Ref<UIDialogueAutoWriter> entryLabel;
    engine::Ref<CinematicDeathController> deathCinematicController;
    int currentMapId = -1;
    engine::Ref<engine::GameObject> currentUFOAnimation;
    std::string playerName;
    std::vector<engine::Ref<audio::AudioSource>> audios;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnPlayerMurdered(const GamePlayerMurderedEvent& e);
    engine::RoutineHandle labelDelay_;
};

// The monster's catch in hide and seek, seen by the caught player.
class PlayerMurderedMonsterCinematicWdiget : public CinematicVideoWidget {
public:
    static constexpr const char* kMurderedTrack = "MurderedBodyBase";
    void Show(bool skipAnimation) override;

    engine::Ref<animation::PlayableDirector> director;
    engine::Ref<CharacterBody> murderedBody;
    std::vector<engine::Ref<audio::AudioSource>> audios;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnPlayerMurdered(const GamePlayerMurderedEvent& e);
    engine::Routine StartDirector();
};
