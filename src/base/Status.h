// What a failed step tells its caller: a code chosen by what the caller does next, and the text
// it would show. The caller decides whether to show a box, so no "...Quiet" twin of a function
// is needed. Must be looked at: both types are [[nodiscard]].
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace orvane {

enum class StatusCode {
    Ok,
    Retry,     // a passing condition (busy, interrupted): the same call may succeed later
    AskUser,   // the user has to decide (overwrite? ignore?) before anything is done
    DiskFull,  // no space left: nothing more can be written until the user makes room
    Failed,    // give up this step; the data stay as they were
};

class [[nodiscard]] Status {
public:
    Status() = default;
    static Status Ok() { return {}; }
    static Status Error(StatusCode code, std::string message) { return Status(code, std::move(message)); }

    bool ok() const { return code_ == StatusCode::Ok; }
    explicit operator bool() const { return ok(); }
    StatusCode code() const { return code_; }
    const std::string& message() const { return message_; }

private:
    Status(StatusCode code, std::string message) : code_(code), message_(std::move(message)) {}
    StatusCode code_ = StatusCode::Ok;
    std::string message_;
};

// A value, or the Status that says why there is none.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts implicitly
    Result(Status status) : status_(std::move(status)) {  // NOLINT: so does a failure
        if (status_.ok()) status_ = Status::Error(StatusCode::Failed, "no value");
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Status& status() const { return status_; }
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T valueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }

private:
    std::optional<T> value_;
    Status status_;
};

}  // namespace orvane
