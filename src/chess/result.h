#pragma once
// Result<T>: a value or an error reason, for readers of outside text (FEN, SAN, UCI).

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace corvane::chess {

struct Error {
    std::string reason;  // short English text, e.g. "rank 3 has 9 squares"
};

template <class T>
class Result {
public:
    Result(T value) : data_(std::in_place_index<0>, std::move(value)) {}      // NOLINT: implicit by design
    Result(Error error) : data_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

    [[nodiscard]] bool ok() const noexcept { return data_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    // The value; only when ok().
    [[nodiscard]] const T& value() const& {
        assert(ok());
        return *std::get_if<0>(&data_);
    }
    [[nodiscard]] T& value() & {
        assert(ok());
        return *std::get_if<0>(&data_);
    }
    [[nodiscard]] T value() && {
        assert(ok());
        return std::move(*std::get_if<0>(&data_));
    }
    [[nodiscard]] const T& operator*() const& { return value(); }
    [[nodiscard]] const T* operator->() const { return &value(); }

    // The reason; only when !ok().
    [[nodiscard]] const std::string& error() const {
        assert(!ok());
        return std::get_if<1>(&data_)->reason;
    }

private:
    std::variant<T, Error> data_;
};

}  // namespace corvane::chess
