#pragma once
// One fixed step of movement input, as the local player sends it to the match server.
#include <cstdint>

class LocalPlayerInputFrame {
public:
    uint32_t frameNumber = 0;
    bool isMoving = false;
    float horizontal = 0.0f;
    float vertical = 0.0f;
    bool isDirty = false;  // never on the wire

    uint32_t FrameNumber() const { return frameNumber; }
    void FrameNumber(uint32_t value) { frameNumber = value; }
    bool IsMoving() const { return isMoving; }
    void IsMoving(bool value);
    float Horizontal() const { return horizontal; }
    void Horizontal(float value);
    float Vertical() const { return vertical; }
    void Vertical(float value);
    bool IsDirty() const { return isDirty; }
    void IsDirty(bool value) { isDirty = value; }
};
