/*
 * Lets an object return itself to the pool manager, if one exists.
 */
#include "core/pools/PoolableObject.h"

#include "core/pools/PoolManager.h"
#include "platform/engine/GameObject.h"

void PoolableObject::Release() {
    if (PoolManager* pools = PoolManager::Instance()) pools->ReleaseObject(&GetGameObject());
}
