// Reads the fields of content files (data assets, worlds, car shapes) through
// nlohmann-json's from_json. A type's from_json names each field once: required or
// kept at the member's default, and for numbers the range allowed. The first problem
// stops the read; readJson (JsonFile.h) turns it into "<file>: field "<path>": <problem>".
#pragma once

#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cassert>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zd {

/// Inclusive range of a numeric field, or of every number of a list field.
struct Limits {
    enum class Order {
        any,
        minMax, ///< a [min, max] pair: min may not be above max
        rising, ///< a list: no value below the one before it
    };
    double min;
    double max;
    Order order = Order::any;

    static constexpr Limits pair(double lo, double hi) { return {lo, hi, Order::minMax}; }
    static constexpr Limits rising(double lo, double hi) { return {lo, hi, Order::rising}; }
};

/// A refused value on its way out of the readers; each enclosing field adds its name.
class FieldError : public std::exception {
public:
    explicit FieldError(std::string problem) : _problem(std::move(problem)) {}
    /// Puts a field name or a list index ("[2]") in front of the path.
    void within(std::string_view segment);
    const std::string& path() const { return _path; }
    const std::string& problem() const { return _problem; }
    const char* what() const noexcept override { return _problem.c_str(); }

private:
    std::string _path;
    std::string _problem;
};

/// Refuses the value being read; for from_json of leaf types (enumerations, names).
[[noreturn]] void refuseValue(std::string problem);

namespace json_read {

template <typename T> struct IsVector : std::false_type {};
template <typename T> struct IsVector<std::vector<T>> : std::true_type {};
template <typename T> struct IsArray : std::false_type {};
template <typename T, size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <typename T> struct IsVec : std::false_type {};
template <glm::length_t N, glm::qualifier Q> struct IsVec<glm::vec<N, float, Q>> : std::true_type {};

/// Whether a value of T holds numbers, which then need stated limits.
template <typename T> constexpr bool holdsNumbers() {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) return true;
    else if constexpr (IsVector<T>::value || IsArray<T>::value) return holdsNumbers<typename T::value_type>();
    else return IsVec<T>::value;
}

std::string describe(double value);
[[noreturn]] void outOfRange(double value, const Limits& limits);
void checkOrder(const std::vector<double>& values, const Limits& limits);

template <typename T> void readValue(const nlohmann::json& j, T& out, const Limits* limits);

/// Reads element i of a list, naming it in the path of a refusal.
template <typename T> void readElement(const nlohmann::json& list, size_t i, T& out, const Limits* limits) {
    try {
        readValue(list[i], out, limits);
    } catch (FieldError& e) {
        e.within("[" + std::to_string(i) + "]");
        throw;
    }
}

/// A list of exactly N values.
template <typename T, size_t N> void readFixed(const nlohmann::json& j, std::array<T, N>& out, const Limits* limits) {
    if (!j.is_array() || j.size() != N) refuseValue("expected a list of " + std::to_string(N) + " values");
    for (size_t i = 0; i < N; ++i) readElement(j, i, out[i], limits);
    if constexpr (std::is_arithmetic_v<T>)
        if (limits) checkOrder(std::vector<double>(out.begin(), out.end()), *limits);
}

template <typename T> void readValue(const nlohmann::json& j, T& out, const Limits* limits) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) refuseValue("expected true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        assert(limits->min >= double(std::numeric_limits<T>::lowest()) &&
               limits->max <= double(std::numeric_limits<T>::max()) && "limits must fit the field's type");
        if (!j.is_number_integer()) refuseValue("expected a whole number");
        // Compared before narrowing, so a value that does not fit is refused, not wrapped.
        const double v = j.is_number_unsigned() ? double(j.get<uint64_t>()) : double(j.get<int64_t>());
        if (!(v >= limits->min && v <= limits->max)) outOfRange(v, *limits);
        out = j.is_number_unsigned() ? static_cast<T>(j.get<uint64_t>()) : static_cast<T>(j.get<int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        assert(limits->min >= -double(std::numeric_limits<T>::max()) &&
               limits->max <= double(std::numeric_limits<T>::max()) && "limits must fit the field's type");
        if (!j.is_number()) refuseValue("expected a number");
        const double v = j.get<double>();
        if (!(v >= limits->min && v <= limits->max)) outOfRange(v, *limits);
        out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) refuseValue("expected a string");
        out = j.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) refuseValue("expected a list");
        T values(j.size());
        for (size_t i = 0; i < j.size(); ++i) readElement(j, i, values[i], limits);
        if constexpr (std::is_arithmetic_v<typename T::value_type>)
            if (limits) checkOrder(std::vector<double>(values.begin(), values.end()), *limits);
        out = std::move(values);
    } else if constexpr (IsArray<T>::value) {
        T values{};
        readFixed(j, values, limits);
        out = values;
    } else if constexpr (IsVec<T>::value) {
        std::array<float, size_t(T::length())> values{};
        readFixed(j, values, limits);
        for (glm::length_t i = 0; i < T::length(); ++i) out[i] = values[size_t(i)];
    } else if constexpr (std::is_enum_v<T>) {
        from_json(j, out); // the enumeration's own, found by its namespace
    } else {
        if (!j.is_object()) refuseValue("expected an object");
        j.get_to(out);
    }
}

} // namespace json_read

/// The fields of one object of a content file, read inside a from_json.
class JsonFields {
public:
    /// Anything but an object is refused.
    explicit JsonFields(const nlohmann::json& object);

    /// A field that must be present.
    template <typename T> void required(std::string_view name, T& out) {
        static_assert(!json_read::holdsNumbers<T>(), "a numeric field states its range");
        read(name, out, nullptr, true);
    }
    template <typename T> void required(std::string_view name, T& out, Limits limits) {
        read(name, out, &limits, true);
    }
    /// A field that may be left out; `out` then keeps its default.
    template <typename T> void optional(std::string_view name, T& out) {
        static_assert(!json_read::holdsNumbers<T>(), "a numeric field states its range");
        read(name, out, nullptr, false);
    }
    template <typename T> void optional(std::string_view name, T& out, Limits limits) {
        read(name, out, &limits, false);
    }

    bool has(std::string_view name) const;
    /// The value as written (null when absent), for data handed on unread.
    const nlohmann::json& raw(std::string_view name) const;

    /// Refuses the field with a problem found after reading it.
    [[noreturn]] void fail(std::string_view name, std::string problem) const;
    void check(bool good, std::string_view name, std::string_view problem) const {
        if (!good) fail(name, std::string(problem));
    }

private:
    template <typename T> void read(std::string_view name, T& out, const Limits* limits, bool mustExist) {
        const nlohmann::json* j = find(name);
        if (!j) {
            if (mustExist) fail(name, "missing");
            return;
        }
        try {
            json_read::readValue(*j, out, limits);
        } catch (FieldError& e) {
            e.within(name);
            throw;
        }
    }
    const nlohmann::json* find(std::string_view name) const;

    const nlohmann::json& _object;
};

} // namespace zd
