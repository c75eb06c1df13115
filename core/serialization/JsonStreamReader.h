#pragma once

// Reads a record straight from JSON text, without building the document tree first: the same
// rules and error texts as ReadJson (exact member names, unknown members ignored, missing or null
// members keep their defaults, enumerations by number or name), for large documents.
// Values of adapted or raw JSON types are gathered into a small tree and read by ReadJson.

#include <cstddef>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/serialization/JsonFields.h"
#include "core/serialization/JsonFormatter.h"

namespace jsonstream {

// One scalar event of the text.
struct Scalar {
  enum class Kind { Null, Boolean, Integer, Unsigned, Float, String } kind = Kind::Null;
  bool boolean = false;
  int64_t integer = 0;
  uint64_t unsignedInteger = 0;
  double real = 0.0;
  std::string* text = nullptr;

  nlohmann::ordered_json ToJson() const {
    switch (kind) {
      case Kind::Boolean: return boolean;
      case Kind::Integer: return integer;
      case Kind::Unsigned: return unsignedInteger;
      case Kind::Float: return real;
      case Kind::String: return *text;
      case Kind::Null: break;
    }
    return nullptr;
  }
};

// Receives the events of one container.
class Frame {
 public:
  virtual ~Frame() = default;
  virtual void Key(std::string& key) { (void)key; }
  virtual void Value(Scalar& v) = 0;
  // A container starts where a value is expected; the frame that takes its content.
  virtual std::unique_ptr<Frame> Start(bool isObject) = 0;
  // A container closes: true when it is this frame's own (false for one it swallowed).
  virtual bool Close() { return true; }
  // The container of this frame ended.
  virtual void End() {}
  JsonPath path;
};

// Skips a container the reader does not want.
class SkipFrame : public Frame {
 public:
  void Value(Scalar&) override {}
  std::unique_ptr<Frame> Start(bool) override { return std::make_unique<SkipFrame>(); }
};

// Gathers a container into a tree, then reads it with ReadJson into out.
template <class T>
class TreeFrame : public Frame {
 public:
  TreeFrame(T& out, bool isObject) : out_(out) {
    root_ = isObject ? nlohmann::ordered_json::object() : nlohmann::ordered_json::array();
    stack_.push_back(&root_);
  }
  void Key(std::string& key) override { key_ = key; }
  void Value(Scalar& v) override { Put(v.ToJson()); }
  std::unique_ptr<Frame> Start(bool isObject) override {
    stack_.push_back(Put(isObject ? nlohmann::ordered_json::object() : nlohmann::ordered_json::array()));
    ++depth_;
    return nullptr;  // nested containers stay in this frame
  }
  bool Close() override {
    if (depth_ == 0) return true;
    stack_.pop_back();
    --depth_;
    return false;
  }
  void End() override { jsonio::Read(root_, out_, path); }

 private:
  nlohmann::ordered_json* Put(nlohmann::ordered_json v) {
    nlohmann::ordered_json* top = stack_.back();
    if (top->is_object()) return &((*top)[key_] = std::move(v));
    top->push_back(std::move(v));
    return &top->back();
  }
  T& out_;
  nlohmann::ordered_json root_;
  std::vector<nlohmann::ordered_json*> stack_;
  std::string key_;
  int depth_ = 0;
};

template <class T>
struct Slot;

template <class T>
void ReadScalar(T& out, Scalar& v, const JsonPath& p) {
  // The common cases directly; everything else (and every error) as the tree reader does it.
  if constexpr (std::is_same_v<T, std::string>) {
    if (v.kind == Scalar::Kind::String) {
      out = std::move(*v.text);
      return;
    }
  } else if constexpr (std::is_same_v<T, bool>) {
    if (v.kind == Scalar::Kind::Boolean) {
      out = v.boolean;
      return;
    }
  } else if constexpr (std::is_integral_v<T>) {
    if (v.kind == Scalar::Kind::Unsigned && v.unsignedInteger <= static_cast<uint64_t>(std::numeric_limits<T>::max())) {
      out = static_cast<T>(v.unsignedInteger);
      return;
    }
  } else if constexpr (std::is_same_v<T, float>) {
    if (v.kind == Scalar::Kind::Unsigned && v.unsignedInteger < (1u << 24)) {
      out = static_cast<float>(v.unsignedInteger);
      return;
    }
    if (v.kind == Scalar::Kind::Float && std::isfinite(v.real) &&
        std::fabs(v.real) <= static_cast<double>(std::numeric_limits<float>::max())) {
      out = static_cast<float>(v.real);
      return;
    }
  }
  jsonio::Read(v.ToJson(), out, p);
}

template <class T>
std::unique_ptr<Frame> StartValue(T& out, bool isObject, const JsonPath& p);

template <class T>
class VectorFrame : public Frame {
 public:
  explicit VectorFrame(T& out) : out_(out) { out_.clear(); }
  void Value(Scalar& v) override {
    JsonPath child{&path, {}, out_.size(), true};
    out_.emplace_back();
    ReadScalar(out_.back(), v, child);
  }
  std::unique_ptr<Frame> Start(bool isObject) override {
    child_ = JsonPath{&path, {}, out_.size(), true};
    out_.emplace_back();
    return StartValue(out_.back(), isObject, child_);
  }

 private:
  T& out_;
  JsonPath child_;
};

template <class T>
class MapFrame : public Frame {
 public:
  explicit MapFrame(T& out) : out_(out) { out_.clear(); }
  void Key(std::string& key) override { key_ = key; }
  void Value(Scalar& v) override {
    JsonPath child{&path, key_};
    typename T::mapped_type value{};
    ReadScalar(value, v, child);
    out_.insert_or_assign(key_, std::move(value));
  }
  std::unique_ptr<Frame> Start(bool isObject) override {
    child_ = JsonPath{&path, key_};
    auto& slot = out_[key_];
    slot = typename T::mapped_type{};
    return StartValue(slot, isObject, child_);
  }

 private:
  T& out_;
  std::string key_;
  JsonPath child_;
};

// The member of a record that the last key named.
struct FieldRef {
  void* field = nullptr;
  void (*value)(void*, Scalar&, const JsonPath&) = nullptr;
  std::unique_ptr<Frame> (*start)(void*, bool, const JsonPath&) = nullptr;
};

template <class F>
FieldRef RefTo(F& field) {
  return {&field, [](void* f, Scalar& v, const JsonPath& p) { ReadScalar(*static_cast<F*>(f), v, p); },
          [](void* f, bool isObject, const JsonPath& p) { return StartValue(*static_cast<F*>(f), isObject, p); }};
}

template <class T>
class RecordFrame : public Frame {
 public:
  explicit RecordFrame(T& out) : out_(out) {}
  void Key(std::string& key) override {
    key_ = key;
    field_ = {};
    T::JsonFields(
        [&](const char* name, auto& f) {
          if (!field_.field && key_ == name) field_ = RefTo(f);
        },
        out_);
  }
  void Value(Scalar& v) override {
    if (!field_.field) return;
    JsonPath child{&path, key_};
    field_.value(field_.field, v, child);
  }
  std::unique_ptr<Frame> Start(bool isObject) override {
    if (!field_.field) return std::make_unique<SkipFrame>();
    child_ = JsonPath{&path, key_};
    return field_.start(field_.field, isObject, child_);
  }

 private:
  T& out_;
  std::string key_;
  FieldRef field_;
  JsonPath child_;
};

template <class T>
std::unique_ptr<Frame> StartValue(T& out, bool isObject, const JsonPath& p) {
  std::unique_ptr<Frame> frame;
  if constexpr (jsonio::IsOptional<T>::value) {
    out.emplace();
    return StartValue(*out, isObject, p);
  } else if constexpr (jsonio::IsSharedPtr<T>::value) {
    auto v = std::make_shared<std::remove_const_t<typename T::element_type>>();
    auto* raw = v.get();
    out = std::move(v);
    return StartValue(*raw, isObject, p);
  } else if constexpr (nlohmann::detail::is_basic_json<T>::value || jsonio::Adapted<T>) {
    frame = std::make_unique<TreeFrame<T>>(out, isObject);
  } else if constexpr (jsonio::IsVector<T>::value) {
    if (isObject) jsonio::Fail(p, "an array", nlohmann::ordered_json::object());
    frame = std::make_unique<VectorFrame<T>>(out);
  } else if constexpr (jsonio::IsStringMap<T>::value) {
    if (!isObject) jsonio::Fail(p, "an object", nlohmann::ordered_json::array());
    frame = std::make_unique<MapFrame<T>>(out);
  } else if constexpr (jsonio::Reflected<T>) {
    if (!isObject) jsonio::Fail(p, "an object", nlohmann::ordered_json::array());
    out = T{};  // a repeated member starts from the defaults, as the last one wins in a tree
    frame = std::make_unique<RecordFrame<T>>(out);
  } else {
    // Scalars: the same error as the tree reader gives for a container here.
    jsonio::Read(isObject ? nlohmann::ordered_json::object() : nlohmann::ordered_json::array(), out, p);
    frame = std::make_unique<SkipFrame>();
  }
  frame->path = p;
  return frame;
}

// The event handler of the parser: a stack of frames.
template <class T>
class Handler {
 public:
  using json = nlohmann::ordered_json;
  explicit Handler(T& out) : out_(out) {}

  bool null() { return Put(Scalar{}); }
  bool boolean(bool v) {
    Scalar s;
    s.kind = Scalar::Kind::Boolean;
    s.boolean = v;
    return Put(s);
  }
  bool number_integer(json::number_integer_t v) {
    Scalar s;
    s.kind = Scalar::Kind::Integer;
    s.integer = v;
    return Put(s);
  }
  bool number_unsigned(json::number_unsigned_t v) {
    Scalar s;
    s.kind = Scalar::Kind::Unsigned;
    s.unsignedInteger = v;
    return Put(s);
  }
  bool number_float(json::number_float_t v, const std::string&) {
    Scalar s;
    s.kind = Scalar::Kind::Float;
    s.real = v;
    return Put(s);
  }
  bool string(std::string& v) {
    Scalar s;
    s.kind = Scalar::Kind::String;
    s.text = &v;
    return Put(s);
  }
  bool binary(json::binary_t&) { return Put(Scalar{}); }
  bool start_object(std::size_t) { return Open(true); }
  bool start_array(std::size_t) { return Open(false); }
  bool key(std::string& k) {
    stack_.back()->Key(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    throw JsonReadError(e.what());
  }

 private:
  bool Put(Scalar s) {
    if (stack_.empty()) {
      ReadScalar(out_, s, root_);
    } else {
      stack_.back()->Value(s);
    }
    return true;
  }
  bool Open(bool isObject) {
    std::unique_ptr<Frame> frame =
        stack_.empty() ? StartValue(out_, isObject, root_) : stack_.back()->Start(isObject);
    if (frame) stack_.push_back(std::move(frame));
    return true;
  }
  bool Close() {
    Frame* top = stack_.back().get();
    if (!top->Close()) return true;
    top->End();
    stack_.pop_back();
    return true;
  }

  T& out_;
  JsonPath root_;
  std::vector<std::unique_ptr<Frame>> stack_;
};

}  // namespace jsonstream

// Reads a record from JSON text; the same record or JsonReadError as JsonFormatter::FromJson.
// A repeated member counts once, with its last value, in both: when the stream meets an error
// (which may sit in a value that a later repeat replaces), the tree reader decides.
template <class T>
void ReadJsonText(std::string_view text, T& out) {
  try {
    jsonstream::Handler<T> handler(out);
    nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &handler);
  } catch (const JsonReadError&) {
    out = T{};
    ReadJson(JsonFormatter::Parse(text), out);
  }
}
