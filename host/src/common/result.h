/*
 * Result holds either a value or an error message. success fills the optional, failure leaves it
 * empty and stores the text, and ok() only asks whether a value is present. The void
 * specialisation keeps a flag instead of an optional.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace ivra {

// The outcome of a host operation: a value, or a learner-facing error text.
// Errors travel as values; nothing here throws.
template <typename T>
class Result {
 public:
  static Result success(T value) { return Result(std::move(value), std::string()); }
  static Result failure(std::string message) { return Result(std::nullopt, std::move(message)); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  // value() on a failure dereferences an empty optional, so check ok() first.
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  // The rvalue overload lets callers move the value out, as std::move(result).value() does.
  T&& value() && { return std::move(*value_); }
  const std::string& error() const { return error_; }

 private:
  Result(std::optional<T> value, std::string error)
      : value_(std::move(value)), error_(std::move(error)) {}

  std::optional<T> value_;
  std::string error_;
};

template <>
class Result<void> {
 public:
  static Result success() { return Result(true, std::string()); }
  static Result failure(std::string message) { return Result(false, std::move(message)); }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  Result(bool ok, std::string error) : ok_(ok), error_(std::move(error)) {}

  bool ok_;
  std::string error_;
};

}  // namespace ivra
