/*
 * Starting returns a shared handle to the coroutine; stopping takes a raw pointer and ignores
 * null.
 */
#pragma once
// Hosts EnhancedCoroutine drivers.
#include <memory>

#include "core/EnhancedCoroutine.h"
#include "core/Singleton.h"

class CoroutineManager : public Singleton<CoroutineManager> {
public:
    std::shared_ptr<EnhancedCoroutine> StartEnhancedCoroutine(engine::Routine routine);
    void StopEnhancedCoroutine(EnhancedCoroutine* routine);
};
