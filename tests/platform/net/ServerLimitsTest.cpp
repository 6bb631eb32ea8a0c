// The server's limits on their own: rate buckets and the size checks behind its refusals.
#include "arena-server/ClientText.h"
#include "arena-server/ConnectLimiter.h"
#include "arena-server/Limits.h"
#include "arena-server/ServerRoom.h"
#include "arena-server/TokenBucket.h"

#include <gtest/gtest.h>

namespace zd::server {
namespace {

// Times are in milliseconds, so at 10 a second one token comes back every 100 ms.
TEST(TokenBucket, AllowsTheBurstThenTheRate) {
    TokenBucket bucket(10, 3); // 10 a second, burst 3
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(bucket.take(1000)) << i;
    EXPECT_FALSE(bucket.take(1000)) << "burst spent";
    // 50 ms at 10 a second is 0.5 of a token. The refused take must leave that half in place,
    // because the take at 1100 succeeds only if the full 100 ms since 1000 have counted.
    EXPECT_FALSE(bucket.take(1050)) << "half a token back only";
    EXPECT_TRUE(bucket.take(1100));
    EXPECT_FALSE(bucket.take(1100));
    // 3900 ms would bring 39 tokens, but the bucket stops at 3. The three takes that pass and the
    // fourth that fails confirm the cap.
    EXPECT_TRUE(bucket.isFull(5000)) << "refills to the burst, not beyond";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(bucket.take(5000));
    EXPECT_FALSE(bucket.take(5000));
}

TEST(ConnectLimiter, CountsEachAddressOnItsOwn) {
    // One attempt a second on average, with a burst of 10 for each address.
    ConnectLimiter limiter(1, 10);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(limiter.allow(0x0100007F, 1000));
    EXPECT_FALSE(limiter.allow(0x0100007F, 1000)) << "11th attempt in the same second";
    EXPECT_TRUE(limiter.allow(0x0200007F, 1000)) << "another address has its own bucket";
    EXPECT_TRUE(limiter.allow(0x0100007F, 2000)) << "one more a second later";
    // By now the first address has had 58 seconds to refill and the second 59, so both buckets are
    // full again. A full bucket behaves just like a new one, so dropping it loses nothing, and
    // only the address that has just spent a token stays tracked.
    limiter.allow(0x0300007F, 60'000); // long after: full buckets are forgotten
    EXPECT_EQ(limiter.tracked(), 1u);
}

// The count limit applies to the table as it would stand after the whole write, not to each change
// in turn.
TEST(Limits, PropertyWritesWithinTheLimits) {
    ServerOptions limits;
    limits.maxPropertiesPerTable = 3;
    limits.maxKeyBytes = 8;
    limits.maxValueBytes = 4;
    // Two of the three places are taken. Adding "c" gives 3 and fits, adding "c" and "d" gives 4
    // and does not, while removing "a" in the same write brings the total back to 2 - 1 + 2 = 3.
    // An empty Value stands for a removal.
    const net::PropertyTable stored = {{"a", net::Value(1)}, {"b", net::Value(2)}};
    struct Case {
        const char* what;
        net::PropertyTable changes;
        bool fits;
    };
    const Case cases[] = {
        {"a new key up to the count", {{"c", net::Value(3)}}, true},
        {"one key too many", {{"c", net::Value(3)}, {"d", net::Value(4)}}, false},
        {"overwriting does not add", {{"a", net::Value(5)}, {"c", net::Value(3)}}, true},
        {"a removal in the same write makes room", {{"a", net::Value()}, {"c", net::Value(1)}, {"d", net::Value(1)}}, true},
        {"an absent new key adds nothing", {{"x", net::Value()}, {"c", net::Value(1)}}, true},
        {"empty key", {{"", net::Value(1)}}, false},
        {"key too long", {{"123456789", net::Value(1)}}, false},
        {"string at the limit", {{"a", net::Value("abcd")}}, true},
        {"string too long", {{"a", net::Value("abcde")}}, false},
    };
    // The check returns a value only when it refuses, so an empty result means that the write
    // fits.
    for (const auto& c : cases) EXPECT_EQ(!checkPropertyWrite(stored, c.changes, limits).has_value(), c.fits) << c.what;
}

TEST(Limits, ValueListsWithinTheLimits) {
    ServerOptions limits;
    limits.maxValuesPerMessage = 2;
    limits.maxValueBytes = 3;
    // Two values and a three-byte string sit exactly on both limits. The next two checks go one
    // over each limit separately.
    EXPECT_FALSE(checkValues({net::Value(1), net::Value("abc")}, limits).has_value());
    EXPECT_TRUE(checkValues({net::Value(1), net::Value(2), net::Value(3)}, limits).has_value());
    EXPECT_TRUE(checkValues({net::Value("abcd")}, limits).has_value());
}

// Doubling the backslash keeps a typed \x0a distinct from the escape written for a real line
// break.
TEST(ClientText, EscapesWhatCouldBreakALineAndKeepsTheRest) {
    struct Case {
        std::string in, out;
    };
    // Expected texts with escapes are raw strings, so \x0a there is four visible characters. The
    // "bad" input is split in two literals because a hex escape takes every hex digit that follows
    // and would swallow the "e" of "end".
    const Case cases[] = {
        {"plain room", "plain room"},
        {"Z\u00fcrich \u2713", "Z\u00fcrich \u2713"},   // UTF-8 stays as it is
        {R"(back\slash)", R"(back\\slash)"},             // a backslash is doubled
        {"two\nlines\r", R"(two\x0alines\x0d)"},         // line breaks become escapes
        {R"(it's "q")", R"(it\'s \"q\")"},
        {"bad\xff\xc0\xaf" "end", R"(bad\xff\xc0\xafend)"}, // invalid and overlong bytes one by one
        {"cut\xe2\x9c", R"(cut\xe2\x9c)"},               // a character cut short
        {"rtl\u202e" "evil", R"(rtl\u202eevil)"},          // a direction override
    };
    for (const auto& c : cases) EXPECT_EQ(escaped(c.in), c.out) << c.in;
}

// The result holds either the cleaned name or an error text, so the accepted cases dereference it
// and the refused ones look at ok() or error().
TEST(ClientText, RoomNamesAreCheckedTrimmedAndFolded) {
    EXPECT_EQ(*cleanRoomName("  Arena 1 "), "Arena 1");
    EXPECT_EQ(*cleanRoomName("   "), "") << "only spaces: no name, the server picks one";
    EXPECT_EQ(*cleanRoomName(std::string(32, 'x')), std::string(32, 'x'));
    EXPECT_FALSE(cleanRoomName(std::string(33, 'x')).ok());
    // This name is 64 bytes long, so a limit counted in bytes would refuse it. One more character
    // makes 33 and is refused.
    std::string wide;
    for (int i = 0; i < 32; ++i) wide += "é";
    EXPECT_TRUE(cleanRoomName(wide).ok()) << "32 characters of two bytes each";
    EXPECT_FALSE(cleanRoomName(wide + "é").ok());
    // Positions in the error texts count bytes from zero: the control character follows one
    // letter, and the broken sequence in the next check follows two.
    EXPECT_EQ(cleanRoomName("a\x7f").error(), "the room name holds a control character (byte 1)");
    EXPECT_EQ(cleanRoomName("ab\xed\xa0\x80").error(), "the room name is not valid UTF-8 (byte 2)") << "a surrogate";
    // The accented capital stays as it is, so names that differ only in the case of such letters
    // get different keys.
    EXPECT_EQ(roomKey("ÄrEnA"), "Ärena") << "ASCII letters fold";
}

TEST(ServerRoom, EverythingItHoldsIsChargedAndGivenBackWhenItGoes) {
    // Declared outside the inner block so that it outlives the room and can be read after the
    // room's destructor has run.
    MemoryMeter meter(1 << 20);
    {
        net::RoomOptions options;
        ServerRoom room("r", "", options, 1, meter);
        // A room with nothing in it already has a charge, so later checks compare with this
        // baseline and not with zero.
        std::size_t empty = meter.held();
        EXPECT_GT(empty, 0u);
        Actor& a = room.addActor("user", "nick", "token", 1);
        room.writeProperties(a.number, {{"car_path", net::Value(std::string(500, 'p'))}, {"Kills", net::Value(1)}});
        room.writeProperties(0, {{"robot_name", net::Value("Rex")}});
        std::size_t full = meter.held();
        EXPECT_GT(full, empty + 500);
        room.writeProperties(a.number, {{"car_path", net::Value("short")}});
        EXPECT_LT(meter.held(), full) << "an overwrite with less gives the difference back";
        // Writing an empty Value removes the key. Both tables are emptied this way before the
        // actor and the object go.
        room.writeProperties(a.number, {{"car_path", net::Value()}, {"Kills", net::Value()}});
        room.writeProperties(0, {{"robot_name", net::Value()}});
        room.addObject({1, 0, std::vector<std::uint8_t>(4000, 1)});
        EXPECT_GT(meter.held(), empty + 4000);
        room.removeObject(1);
        room.removeActor(a.number);
        // Exact equality catches a charge that is given back with a slightly different size than
        // it was taken with, which a looser comparison would let through.
        EXPECT_EQ(meter.held(), empty) << "back to the empty room exactly";
        // Leaves an object and an actor behind on purpose, so the destructor has something to give
        // back.
        room.addObject({2, 0, std::vector<std::uint8_t>(100, 1)});
        room.addActor("u2", "n2", "t2", 2);
    }
    EXPECT_EQ(meter.held(), 0u) << "a removed room gives back what it still held";
}

} // namespace
} // namespace zd::server
