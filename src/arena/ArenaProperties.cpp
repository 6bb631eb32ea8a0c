/*
 * Writes the local car's description into network player properties and rebuilds a remote car's
 * look from them. The writing and reading sides share the keys and the colour suffixes, so a
 * change to a key or value type must be made on both. Readers replace a missing or wrongly typed
 * value with a fallback instead of failing, and remoteLook also reports whether something was
 * missing. Counters shared between clients go through addOne, which writes conditionally and tries
 * again when another client got there first.
 */
#include "arena/ArenaProperties.h"

#include "data/CarData.h"
#include "platform/core/Log.h"

namespace ZantorGames::ArenaProperties {

using zd::net::PropertyTable;
using zd::net::Value;

namespace {

// The order matches the vector's components 0 to 3, for writing and for reading.
const char* const kSuffixes[4] = {"_r", "_g", "_b", "_a"};

// Spreads one colour over four float entries: "car_color" with (1, 0.5, 0, 1) becomes car_color_r
// = 1, car_color_g = 0.5, car_color_b = 0 and car_color_a = 1.
PropertyTable colorTable(const std::string& key, zd::vec4 c) {
    PropertyTable t;
    for (int i = 0; i < 4; ++i) t[key + kSuffixes[i]] = Value(c[i]);
    return t;
}

// A value of another type counts as missing. The flag is only ever cleared here, so one flag can
// be passed through a row of reads and ends up false if one of them failed.
float floatOf(const zd::net::Player& owner, std::string_view key, float fallback, bool& complete) {
    const Value* v = owner.property(key);
    const float* f = v ? v->get<float>() : nullptr;
    if (!f) complete = false;
    return f ? *f : fallback;
}

std::string stringOf(const zd::net::Player& owner, std::string_view key, bool& complete) {
    const Value* v = owner.property(key);
    const std::string* s = v ? v->get<std::string>() : nullptr;
    if (!s) complete = false;
    return s ? *s : std::string();
}

} // namespace

int intOr(const PropertyTable& table, std::string_view key, int fallback) {
    auto it = table.find(key);
    return it == table.end() ? fallback : it->second.getOr<std::int32_t>(fallback);
}

namespace {

// Counts the first write too, so a single addOne makes at most eight writes.
constexpr int kCountTries = 8;

// Reads the count and asks for count + 1 on the condition that the old count still stands. If two
// clients both read 3, the first write makes it 4 and the second is refused; that client then
// reads 4 and writes 5.
void addOneTry(zd::net::Client& net, std::int32_t actor, const std::string& key, int triesLeft) {
    const auto* room = net.currentRoom();
    const PropertyTable* table = nullptr;
    if (room && actor == 0) table = &room->properties;
    if (room && actor != 0)
        if (const auto* p = room->player(actor)) table = &p->properties;
    // The table is looked up afresh on each try, so counting ends quietly once the room or the
    // player is gone.
    if (!table) return;
    const int now = intOr(*table, key, 0);
    // The answer can arrive after this function has returned: key is captured by copy, but net by
    // reference, so the client must outlive the pending request.
    auto retry = [&net, actor, key, triesLeft](bool applied) {
        if (applied) return;
        if (triesLeft <= 1) {
            zd::log::warning("arena: gave up counting '{}' of {} after {} tries", key, actor, kCountTries);
            return;
        }
        addOneTry(net, actor, key, triesLeft - 1);
    };
    PropertyTable changes{{key, Value(std::int32_t(now + 1))}};
    PropertyTable expected{{key, Value(std::int32_t(now))}};
    if (actor == 0)
        net.setRoomPropertiesIf(std::move(changes), std::move(expected), retry);
    else
        net.setPlayerPropertiesIf(actor, std::move(changes), std::move(expected), retry);
}

} // namespace

void addOne(zd::net::Client& net, std::int32_t actor, const std::string& key) { addOneTry(net, actor, key, kCountTries); }

bool boolOr(const PropertyTable& table, std::string_view key, bool fallback) {
    auto it = table.find(key);
    return it == table.end() ? fallback : it->second.getOr<bool>(fallback);
}

// Resets the kills, then publishes the car in several separate updates, so another client can see
// the car path before the colours and wheels have arrived. Keep the order of the calls when adding
// keys.
void publishOnJoin(zd::net::Client& net, CarData* car, bool master, const std::string& robotName) {
    const std::int32_t me = net.localActorNumber();
    auto own = [&](PropertyTable t) { net.setPlayerProperties(me, std::move(t)); };
    own({{ArenaKeys::kills, Value(0)}});
    own({{ArenaKeys::carIconPath, car ? Value(car->carIconPath()) : Value()}});
    if (master) {
        net.setRoomProperties({{ArenaKeys::robotIconPath, Value(ArenaTemplates::robotIcon)}});
        net.setRoomProperties({{ArenaKeys::robotDestroyed, Value(false)}});
        net.setRoomProperties({{ArenaKeys::robotKills, Value(0)}});
        net.setRoomProperties({{ArenaKeys::robotName, Value(robotName)}});
    }
    own({{ArenaKeys::carPath, car ? Value(car->carPath()) : Value()}});
    // Without a car, the icon and path have been written as empty values above, and no look is
    // published.
    if (!car) return;
    own(colorTable(ArenaKeys::bodyColor, car->getCarSpecificColor(Enums::Colors::Body)));
    own(colorTable(ArenaKeys::glassColor, car->getCarSpecificColor(Enums::Colors::Glass)));
    own(colorTable(ArenaKeys::caliperColor, car->getCarSpecificColor(Enums::Colors::Caliper)));
    own(colorTable(ArenaKeys::diskColor, car->getCarSpecificColor(Enums::Colors::Disk)));
    own({{ArenaKeys::frontHeight, Value(car->frontBodyHeight())},
         {ArenaKeys::backHeight, Value(car->backBodyHeight())},
         {ArenaKeys::suspension, Value(car->getCarSettingsSliderValue(Enums::Sliders::Suspension))}});
    own({{ArenaKeys::diskPath, Value(car->selectedCarDiskPath())},
         {ArenaKeys::tyrePath, Value(car->selectedCarTyrePath())},
         {ArenaKeys::tyreIndex, Value(std::int32_t(car->tyreIndex()))},
         {ArenaKeys::tyreSize, Value(car->getCarSettingsSliderValue(Enums::Sliders::WheelSize))},
         {ArenaKeys::tyreThickness, Value(car->wheelThickness())},
         {ArenaKeys::antiRoll, Value(car->getCarSettingsSliderValue(Enums::Sliders::AntiRoll))},
         {ArenaKeys::tc, Value(car->getCarSettingsSliderValue(Enums::Sliders::TC))},
         {ArenaKeys::brakeAssist, Value(car->getCarSettingsSliderValue(Enums::Sliders::BrakeAssist))},
         {ArenaKeys::steeringAssist, Value(car->getCarSettingsSliderValue(Enums::Sliders::SteeringAssist))}});
}

// Keys the room does not hold are skipped, so nothing is invented for them.
void republishRobot(zd::net::Client& net) {
    const auto* room = net.currentRoom();
    if (!room) return;
    for (const char* key : {ArenaKeys::robotIconPath, ArenaKeys::robotDestroyed, ArenaKeys::robotKills, ArenaKeys::robotName})
        if (const Value* v = room->property(key)) net.setRoomProperties({{key, *v}});
}

// The fallback is the text "NULL", not an empty string, so callers must compare against that word.
// A value of the wrong type gives the same text, but without the log line.
std::string carPath(const zd::net::Player* owner) {
    const Value* v = owner ? owner->property(ArenaKeys::carPath) : nullptr;
    if (!v) {
        zd::log::info("<color=red>Error getting custom properties</color>");
        return "NULL";
    }
    const std::string* s = v->get<std::string>();
    return s ? *s : "NULL";
}

zd::vec4 color(const zd::net::Player& owner, const std::string& key) {
    bool complete = true;
    zd::vec4 c(1);
    for (int i = 0; i < 4; ++i) c[i] = floatOf(owner, key + kSuffixes[i], 1.0f, complete);
    return c;
}

// Starts from complete = true, and failed reads clear it through the reference ok. The look is
// filled in either way, with default heights and wheel values, white colour parts and empty paths,
// so a caller that needs the real car must check complete first.
RemoteLook remoteLook(const zd::net::Player& owner) {
    RemoteLook look;
    bool& ok = look.complete;
    VehicleCustomizer::VehicleBodyParams defaults;
    // color() keeps its own flag to itself, so the four keys are checked here to make a missing
    // part show in complete.
    auto colorOf = [&](const char* key) {
        for (const char* suffix : kSuffixes)
            if (!owner.property(std::string(key) + suffix)) ok = false;
        return color(owner, key);
    };
    look.body.bodyColor = colorOf(ArenaKeys::bodyColor);
    look.body.glassColor = colorOf(ArenaKeys::glassColor);
    look.body.diskColor = colorOf(ArenaKeys::diskColor);
    look.body.caliperColor = colorOf(ArenaKeys::caliperColor);
    look.body.frontHeight = floatOf(owner, ArenaKeys::frontHeight, defaults.frontHeight, ok);
    look.body.backHeight = floatOf(owner, ArenaKeys::backHeight, defaults.backHeight, ok);
    // A copy does not bounce on the owner's springs: its height is all it shows.
    look.body.suspension = 0;

    auto& w = look.wheels;
    w.diskPath = stringOf(owner, ArenaKeys::diskPath, ok);
    w.tyrePath = stringOf(owner, ArenaKeys::tyrePath, ok);
    const Value* index = owner.property(ArenaKeys::tyreIndex);
    // An index stored as another type also marks the look as incomplete.
    if (!index || !index->get<std::int32_t>()) ok = false;
    w.tyreIndex = index ? index->getOr<std::int32_t>(0) : 0;
    w.wheelSize = floatOf(owner, ArenaKeys::tyreSize, w.wheelSize, ok);
    w.wheelThickness = floatOf(owner, ArenaKeys::tyreThickness, w.wheelThickness, ok);
    w.antiRoll = floatOf(owner, ArenaKeys::antiRoll, w.antiRoll, ok);
    w.tc = floatOf(owner, ArenaKeys::tc, w.tc, ok);
    w.brakeAssist = floatOf(owner, ArenaKeys::brakeAssist, w.brakeAssist, ok);
    w.steeringAssist = floatOf(owner, ArenaKeys::steeringAssist, w.steeringAssist, ok);
    return look;
}

} // namespace ZantorGames::ArenaProperties
