#pragma once
// A value or an error text. Value() on a failed result throws std::runtime_error with the text.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

template <class T>
class Result {
public:
    static Result Ok(T value) { return Result(std::move(value), {}); }
    static Result Fail(std::string error) { return Result(std::nullopt, std::move(error)); }

    bool IsOk() const { return value_.has_value(); }
    explicit operator bool() const { return IsOk(); }
    const T& Value() const& {
        if (!value_) throw std::runtime_error(error_);
        return *value_;
    }
    T&& Value() && {
        if (!value_) throw std::runtime_error(error_);
        return std::move(*value_);
    }
    T ValueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }
    const std::string& Error() const { return error_; }

private:
    Result(std::optional<T> v, std::string e) : value_(std::move(v)), error_(std::move(e)) {}
    std::optional<T> value_;
    std::string error_;
};

// Success or an error text, for operations without a value.
class Status {
public:
    static Status Ok() { return Status(true, {}); }
    static Status Fail(std::string error) { return Status(false, std::move(error)); }
    bool IsOk() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& Error() const { return error_; }

private:
    Status(bool ok, std::string e) : ok_(ok), error_(std::move(e)) {}
    bool ok_;
    std::string error_;
};

}  // namespace engine
