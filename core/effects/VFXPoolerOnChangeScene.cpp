/*
 * Listens for loaded scenes from OnStart until OnDestroy, and answers each one by releasing its
 * own game object to the pool.
 */
#include "core/effects/VFXPoolerOnChangeScene.h"

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/Singleton.h"
#include "core/pools/PoolManager.h"
#include "platform/engine/GameObject.h"

void VFXPoolerOnChangeScene::OnStart() {
    if (EventManager* events = EventManager::Instance())
        events->AddListener(this, &VFXPoolerOnChangeScene::PoolObjectOnGameModeChange);
}

void VFXPoolerOnChangeScene::OnDestroy() {
    // At teardown the event manager may already be gone, and then there is no registration to
    // remove.
    if (!Singleton<EventManager>::HasInstance()) return;
    if (EventManager* events = EventManager::Instance())
        events->RemoveListener(this, &VFXPoolerOnChangeScene::PoolObjectOnGameModeChange);
}

void VFXPoolerOnChangeScene::PoolObjectOnGameModeChange(const SceneLoadedEvent&) {
    // An inactive object is not in use, so it is not released.
    if (!IsAlive() || !GetGameObject().IsAlive() || !IsActiveAndEnabled()) return;
    if (!Singleton<PoolManager>::HasInstance()) return;
    PoolManager* pool = PoolManager::Instance();
    if (!pool) return;
    pool->ReleaseObject(engine::Ref<engine::GameObject>(&GetGameObject()));
}
