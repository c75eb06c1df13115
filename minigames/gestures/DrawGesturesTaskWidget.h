/*
 * Holds the settings, the found child objects and the stroke state of the spell panel in one
 * class. The private Draw reads the pointer every frame and calls the virtual steps, so a subclass
 * can change how lines, points, shapes or recognition work but not the pointer handling itself.
 * The settings are filled in by whoever builds the panel, the references are looked up in OnSetup,
 * and the remaining fields change as the player draws.
 */
#pragma once
// Spell drawing repair: the player draws the asked shape with the wand inside the drawing area,
// in one or several strokes; every release is recognised against the loaded gesture set, and
// after numOfGestures recognised shapes the repair is held.
#include <optional>
#include <string>
#include <vector>

#include "minigames/pieces/HUDGestureToDraw.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/gesture/QPointCloudRecognizer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILineRenderer.h"
#include "tasks/LocalTaskSabotageWidget.h"

class DrawGesturesTaskWidget : public LocalTaskSabotageWidget {
public:
    static constexpr const char* kSetPath = "Data/GestureRecognizerData/GestureSet-{0}";
    static constexpr const char* kGesturePath = "Data/GestureRecognizerData/Gesture-{0}";
    static constexpr const char* kLinePath = "Prefabs/Tasks/DrawSpell/SpellLineRenderer";
    // Limit for one stroke, not for the whole drawing.
    static constexpr size_t kMaxLinePoints = 350;

    std::string trainingGestureSetName;
    // Scores must be below this value; the panel's builder replaces the 0.
    float recognizeThreshold = 0;
    float sampleRate = 0.1f;
    // Compared with a squared length, so a value of 4 would mean a move of more than 2 units.
    float minSampleDistance = 1;
    float timeToFill = 1.5f;
    int numOfGestures = 2;
    std::vector<HUDGestureToDraw> gesturesToDraw;
    std::string stepDoneSFX, drawingLoopSFX, onSpawnSFX, onNextDrawSFX;

    engine::Ref<ui::RectTransform> drawAreaTrasnform;
    engine::Ref<ui::Canvas> canvas;
    engine::Ref<ui::Image> progressFill, progressBar, wandImage, shapePlaceHolderImage, instructionsImage;
    engine::Ref<render::ParticleSystem> wandVFX;
    engine::Ref<ui::Text> recognizerMessage;
    engine::Ref<ui::UILineRenderer> currentGestureLineRenderer;
    // Each line taken from the pool is listed here until ClearLineRenderers gives it back.
    std::vector<engine::Ref<ui::UILineRenderer>> gestureLinesRenderer;
    std::vector<engine::Vector2> currentLinePoints;
    std::vector<gesture::Point> points;
    std::optional<std::vector<gesture::Gesture>> gestureSet;
    engine::Ref<audio::AudioSource> drawingAudioSource;
    tween::SequencePtr resultText;
    int strokeId = -1;
    // Index into gesturesToDraw, or -1 before the first shape; it is kept between openings so that
    // the next choice differs.
    int requieredGesture = -1;
    int gesturesRecognized = 0;
    std::string message;
    bool initialized = false, recognized = false, isPointerDown = false;
    float nextSampleAt = 0, pointerDownAt = 0;
    // Both are in the local coordinates of the draw area.
    engine::Vector2 mousePositionInDrawArea{0, 0}, lastPosition{0, 0};

    // The templates of "Data/GestureRecognizerData/GestureSet-{name}", or nullopt (logged).
    static std::optional<std::vector<gesture::Gesture>> ReadGestureSetFromJSON(const std::string& name);
    // One gesture of "Data/GestureRecognizerData/Gesture-{name}", or nullopt.
    static std::optional<gesture::Gesture> ReadGestureFromJSON(const std::string& name);

    virtual void SetRandomGesture();
    virtual void CreateNewLine();
    virtual void AddPoint();
    virtual void ClearLineRenderers();
    virtual void OnTriggerRecognize();
    void DisplayResultText();
    void StopDrawingSFX();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Draw();
    void SetFill(float value);
    void Sparks(bool on);
    render::Material* FillMaterial();
};
