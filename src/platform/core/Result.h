// A value or an error text, for the operations that can fail at the edges
// (save store, network, content files). The caller decides what to do.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zd {

struct Error {
    std::string message;
};

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : _v(std::move(value)) {}
    Result(Error error) : _v(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(_v); }
    explicit operator bool() const { return ok(); }
    T& value() {
        assert(ok() && "Result::value on an error");
        return std::get<T>(_v);
    }
    const T& value() const {
        assert(ok() && "Result::value on an error");
        return std::get<T>(_v);
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const std::string& error() const {
        assert(!ok() && "Result::error on a value");
        return std::get<Error>(_v).message;
    }

private:
    std::variant<T, Error> _v;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : _e(std::move(error)) {}
    bool ok() const { return !_e; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const {
        assert(!ok() && "Result::error on a value");
        return _e->message;
    }

private:
    std::optional<Error> _e;
};

} // namespace zd
