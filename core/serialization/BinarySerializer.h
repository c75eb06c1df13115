#pragma once

// Packs records into the binary formatter streams carried by match remote calls and reads them
// back. Each payload type says how through a BinaryPayload<T> specialisation:
//   template <> struct BinaryPayload<LocalPlayerInputFrame> {
//     static std::vector<uint8_t> Write(const LocalPlayerInputFrame&);
//     static LocalPlayerInputFrame Read(std::span<const uint8_t>);
//   };
// Failures (a malformed or foreign stream, a root of another class) are passed on as the codec's
// exceptions.

#include <cstdint>
#include <span>
#include <vector>

template <class T>
struct BinaryPayload;

class BinarySerializer {
 public:
  template <class T>
  static std::vector<uint8_t> Serialize(const T& a) {
    return BinaryPayload<T>::Write(a);
  }

  template <class T>
  static T Deserialize(std::span<const uint8_t> data) {
    return BinaryPayload<T>::Read(data);
  }
};
