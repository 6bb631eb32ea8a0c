// What a controlling client's observed components write for one state update, in order.
// Each value goes out with its type tag so that a reader out of step fails instead of misreading.
#pragma once

#include "platform/net/ByteWriter.h"
#include "platform/net/Value.h"

#include <cstdint>

namespace zd::net {

class StreamWriter {
public:
    void writeBool(bool v);
    void writeInt(std::int32_t v);
    void writeFloat(float v);
    void writeVec3(const Vec3& v);
    void writeQuat(const Quat& q);

    std::size_t count() const { return _count; }
    const std::vector<std::uint8_t>& bytes() const { return _w.bytes(); }
    void clear() {
        _w.clear();
        _count = 0;
    }

private:
    ByteWriter _w{256};
    std::size_t _count = 0;
};

} // namespace zd::net
