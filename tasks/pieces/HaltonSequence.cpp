/*
 * Advances the point by updating each coordinate from the digits that change, instead of
 * recomputing it from the index; the three counters must move together.
 */
#include "tasks/pieces/HaltonSequence.h"

#include "platform/engine/Engine.h"

int64_t HaltonSequence::Increment() {
    const int64_t old = base2;
    ++base2;
    // The set bits are the digits that flipped. Going from 1 to 2 takes away 0.5 and adds 0.25, so
    // x becomes 0.25.
    const int64_t diff = base2 ^ old;
    float s = 0.5f;
    for (int k = 0; (diff >> k) != 0; ++k, s *= 0.5f) {
        if ((old >> k) & 1)
            currentPosition.x -= s;
        else
            currentPosition.x += s;
    }

    ++base3;
    int64_t mask = 3, add = 1;
    s = 1.0f / 3.0f;
    // A digit that reaches 3 carries: adding 1 more turns the two bits into 0 and raises the next
    // digit. From index 2 to 3, y drops by 2/3 and gains 1/9.
    while ((base3 & mask) == mask) {
        base3 += add;
        currentPosition.y -= 2 * s;
        mask <<= 2;
        add <<= 2;
        s /= 3.0f;
    }
    currentPosition.y += s;

    ++base5;
    mask = 7;
    add = 3;
    int64_t digit = 5;
    s = 1.0f / 5.0f;
    while ((base5 & mask) == digit) {
        base5 += add;
        currentPosition.z -= 4 * s;
        mask <<= 3;
        add <<= 3;
        digit <<= 3;
        s /= 5.0f;
    }
    currentPosition.z += s;
    return base2;
}

void HaltonSequence::Reset() {
    currentPosition = {0, 0, 0};
    base2 = base3 = base5 = 0;
    for (int done = 0;; ++done) {
        // Each round draws a new number, so the chance of going on shrinks: after 30 steps it
        // takes a draw above 0.3.
        const float r = engine::Engine::Current().GetRandom().Value();
        if (!(r * 100.0f > static_cast<float>(done))) break;
        Increment();
    }
}
