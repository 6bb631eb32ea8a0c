#include "CarState.h"

namespace zd::net::bench {
namespace {

// The order of the arena's stream table: f = float, i = int, b = bool, c = wheel camber (float),
// p/q/v = position, rotation, velocity.
constexpr char kLayout[] = "fffffff" "ii" "bb" "f" "bbb" "i" "cccc" "b" "i" "b" "fffff" "bb" "ff" "fff" "fff" "i"
                           "fff" "b" "f" "bbbbbbbb" "pqv";
static_assert(sizeof(kLayout) - 1 == 55, "51 values plus one camber per wheel, four wheels");

} // namespace

void CarState::onStreamWrite(StreamWriter& out) {
    int f = 0, i = 0, b = 0;
    _position.x += 0.1f;
    for (const char* k = kLayout; *k; ++k) {
        switch (*k) {
        case 'f':
        case 'c': out.writeFloat(_floats[f++ % 32] + 0.5f); break;
        case 'i': out.writeInt(_ints[i++ % 5] + 2); break;
        case 'b': out.writeBool(_bools[b++ % 16]); break;
        case 'p': out.writeVec3(_position); break;
        case 'q': out.writeQuat(_rotation); break;
        case 'v': out.writeVec3(_velocity); break;
        }
    }
}

void CarState::onStreamRead(StreamReader& in, const MessageInfo&) {
    int f = 0, i = 0, b = 0;
    for (const char* k = kLayout; *k; ++k) {
        switch (*k) {
        case 'f':
        case 'c': _floats[f++ % 32] = in.readFloat(); break;
        case 'i': _ints[i++ % 5] = in.readInt(); break;
        case 'b': _bools[b++ % 16] = in.readBool(); break;
        case 'p': _position = in.readVec3(); break;
        case 'q': _rotation = in.readQuat(); break;
        case 'v': _velocity = in.readVec3(); break;
        }
    }
    ok = ok && in.ok() && in.atEnd();
    ++reads;
}

} // namespace zd::net::bench
