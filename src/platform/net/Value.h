// The values the arena sends: property values, call arguments and creation data.
// A property written with no value is "absent" and reads back like a missing key.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace zd::net {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

/// Rotation as (x, y, z, w); identity by default.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Quat&) const = default;
};

/// Wire tags; their numbers are part of the protocol.
enum class ValueType : std::uint8_t { Absent = 0, Bool = 1, Int = 2, Float = 3, String = 4, Vec3 = 5, Quat = 6 };

class Value {
public:
    Value() = default;
    Value(bool v) : _v(v) {}
    Value(std::int32_t v) : _v(v) {}
    Value(float v) : _v(v) {}
    Value(std::string v) : _v(std::move(v)) {}
    Value(const char* v) : _v(std::string(v)) {}
    Value(Vec3 v) : _v(v) {}
    Value(Quat v) : _v(v) {}

    ValueType type() const { return static_cast<ValueType>(_v.index()); }
    bool isAbsent() const { return _v.index() == 0; }

    /// The value when it holds a T, else nullptr (an int never reads as a float).
    template <typename T> const T* get() const { return std::get_if<T>(&_v); }
    template <typename T> T getOr(T fallback) const {
        const T* p = get<T>();
        return p ? *p : fallback;
    }

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, bool, std::int32_t, float, std::string, Vec3, Quat> _v;
};

using ValueList = std::vector<Value>;

/// A player's or a room's properties by key; ordered so that what goes out is deterministic.
using PropertyTable = std::map<std::string, Value, std::less<>>;

/// Merges `changes` into `table`: an absent value removes its key.
void mergeProperties(PropertyTable& table, const PropertyTable& changes);

} // namespace zd::net
