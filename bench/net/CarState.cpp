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
    // A car on the move: its pose, the driver's pedals and steering and the engine's heat
    // change every update; the settings and most switches stay.
    ++_tick;
    _position = {_position.x + 1.2f, 0.5f + 0.01f * float(_tick % 7), _position.z - 0.4f};
    _rotation = {0.01f * float(_tick % 5), 0.3f + 0.001f * float(_tick % 97), 0.02f, 0.95f};
    _velocity = {24.0f + 0.1f * float(_tick % 11), 0.05f * float(_tick % 3), -8.0f};
    for (int k = 1; k <= 4; ++k) _floats[k] = 0.25f * float((_tick * k) % 5);
    _floats[25] = 90.0f + 0.01f * float(_tick % 300);
    if (_tick % 40 == 0) _ints[0] = (_ints[0] + 1) % 6;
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
