/*
 * Plays cast, bite and hook on the Animator as a coroutine, fetching it from the Ref again after
 * each wait because it may be gone.
 */
#include "fishing/developer/BenchCast.h"

#include "platform/animation/Animator.h"

engine::Routine BenchCastBiteHook(engine::Ref<animation::Animator> playerAnim) {
    if (auto* a = playerAnim.Get()) {
        a->SetTrigger("CastRodSoft");
        a->SetBool("IsFishing", true);
    }
    co_await engine::Seconds{3.0f};
    if (auto* a = playerAnim.Get()) a->SetTrigger("FishBaited");
    co_await engine::Seconds{1.0f};
    if (auto* a = playerAnim.Get()) a->SetTrigger("FishHooked");
}
