#pragma once
// A large payload of a message, held by pointer so that every Message stays
// small: copies share one value that nobody changes, and == compares the
// values, so tasks and messages still compare by what they carry.

#include <cassert>
#include <memory>
#include <optional>
#include <utility>

namespace corvane {

template <typename T>
class SharedValue {
public:
    SharedValue() = default;
    SharedValue(std::nullopt_t) {}                                                 // NOLINT: implicit, as optional's
    SharedValue(T value) : value_(std::make_shared<const T>(std::move(value))) {}  // NOLINT: implicit on purpose
    SharedValue(std::optional<T> value) {                                          // NOLINT: implicit on purpose
        if (value) value_ = std::make_shared<const T>(std::move(*value));
    }

    [[nodiscard]] bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    // The value; only when there is one.
    [[nodiscard]] const T& operator*() const {
        assert(value_);
        return *value_;
    }
    [[nodiscard]] const T* operator->() const { return &**this; }
    // A copy of the value for a record that keeps it; none when there is none.
    [[nodiscard]] std::optional<T> to_optional() const { return value_ ? std::optional<T>(*value_) : std::nullopt; }

    friend bool operator==(const SharedValue& a, const SharedValue& b) {
        if (a.value_ == b.value_) return true;
        return a.value_ && b.value_ && *a.value_ == *b.value_;
    }

private:
    std::shared_ptr<const T> value_;
};

}  // namespace corvane
