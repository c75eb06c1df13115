#pragma once
// A cinematic that films a small stage of its own through its camera into a texture of the size
// it is shown at (the screen, for a full-screen picture), with optional videos on the camera's
// near (front) and far (back) planes.
#include <memory>
#include <string>

#include "hud/CinematicWidget.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"

class CinematicVideoWidget : public CinematicWidget {
public:
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    bool IsReady() const override;
    // The backdrop, or the film itself when it is opaque, hides the whole screen.
    const engine::Component* CoveringGraphic(int screenWidth, int screenHeight) const override;
    // The film, when its image shows it texel for texel over exactly the screen.
    const render::RenderTexture* FilmShownWhole(int screenWidth, int screenHeight) const override;
    void GenerateTargetTexture();
    void ReleaseTargetTexture();
    // The layer of the stage's objects: its camera films that layer only, not the map.
    static constexpr int kStageLayer = 29;

    engine::Ref<engine::Transform> targetStage;
    engine::Ref<render::Camera> targetCamera;
    bool hasFrontVideo = false;
    std::string frontVideoName;
    float frontVideoDelay = 0;
    bool hasBackVideo = false;
    std::string backVideoName;
    float backVideoDelay = 0;
    engine::Ref<ui::RawImage> targetImage;
    std::shared_ptr<render::RenderTexture> targetTexture;
    engine::Ref<engine::Transform> backVideo, frontVideo;
    engine::Ref<video::VideoPlayer> backVideoPlayer, frontVideoPlayer;
    int lastScreenWidth = 0, lastScreenHeight = 0;
    float lastScreenResizeAt = 0;

protected:
    void OnInit() override;
    void OnDestroy() override;
    void OnCinematicUpdate() override;
    void Tick(float timeReached) override;

private:
    engine::Ref<video::VideoPlayer> MakeVideo(const char* name, const std::string& file, bool front);
    void ScreenSize(int& width, int& height) const;
    // The shown size of the film in screen pixels, no larger than the screen.
    void FilmSize(int& width, int& height) const;
    void FilmOnlyTheStage();
    engine::RoutineHandle pendingRelease_;
};
