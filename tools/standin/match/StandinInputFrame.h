#pragma once
// The stand-in's own reader of the input frame a client sends with UpdateInputs.
#include <cstdint>
#include <optional>
#include <vector>

namespace standin {

struct StandinInputFrame {
  uint32_t frameNumber = 0;
  bool isMoving = false;
  float horizontal = 0;
  float vertical = 0;
};

// Nothing for bytes that are not one well-formed frame.
std::optional<StandinInputFrame> ReadInputFrame(const std::vector<uint8_t>& bytes);

}  // namespace standin
