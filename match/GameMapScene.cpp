/*
 * Keeps one map scene in a slot of each engine; Install takes ownership and frees the scene held
 * before.
 */
#include "match/GameMapScene.h"

#include "platform/engine/Engine.h"

namespace {
struct InstalledScene {
    std::unique_ptr<GameMapScene> scene;
};
}  // namespace

GameMapScene* GameMapScene::Of(engine::Engine& engine) { return engine.Slot<InstalledScene>().scene.get(); }

void GameMapScene::Install(engine::Engine& engine, std::unique_ptr<GameMapScene> scene) {
    engine.Slot<InstalledScene>().scene = std::move(scene);
}
