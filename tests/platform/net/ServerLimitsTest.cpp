// The server's limits on their own: rate buckets and the size checks behind its refusals.
#include "arena-server/ConnectLimiter.h"
#include "arena-server/Limits.h"
#include "arena-server/TokenBucket.h"

#include <gtest/gtest.h>

namespace zd::server {
namespace {

TEST(TokenBucket, AllowsTheBurstThenTheRate) {
    TokenBucket bucket(10, 3); // 10 a second, burst 3
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(bucket.take(1000)) << i;
    EXPECT_FALSE(bucket.take(1000)) << "burst spent";
    EXPECT_FALSE(bucket.take(1050)) << "half a token back only";
    EXPECT_TRUE(bucket.take(1100));
    EXPECT_FALSE(bucket.take(1100));
    EXPECT_TRUE(bucket.isFull(5000)) << "refills to the burst, not beyond";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(bucket.take(5000));
    EXPECT_FALSE(bucket.take(5000));
}

TEST(ConnectLimiter, CountsEachAddressOnItsOwn) {
    ConnectLimiter limiter(1, 10);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(limiter.allow(0x0100007F, 1000));
    EXPECT_FALSE(limiter.allow(0x0100007F, 1000)) << "11th attempt in the same second";
    EXPECT_TRUE(limiter.allow(0x0200007F, 1000)) << "another address has its own bucket";
    EXPECT_TRUE(limiter.allow(0x0100007F, 2000)) << "one more a second later";
    limiter.allow(0x0300007F, 60'000); // long after: full buckets are forgotten
    EXPECT_EQ(limiter.tracked(), 1u);
}

TEST(Limits, PropertyWritesWithinTheLimits) {
    ServerOptions limits;
    limits.maxPropertiesPerTable = 3;
    limits.maxKeyBytes = 8;
    limits.maxValueBytes = 4;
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
    for (const auto& c : cases) EXPECT_EQ(!checkPropertyWrite(stored, c.changes, limits).has_value(), c.fits) << c.what;
}

TEST(Limits, ValueListsWithinTheLimits) {
    ServerOptions limits;
    limits.maxValuesPerMessage = 2;
    limits.maxValueBytes = 3;
    EXPECT_FALSE(checkValues({net::Value(1), net::Value("abc")}, limits).has_value());
    EXPECT_TRUE(checkValues({net::Value(1), net::Value(2), net::Value(3)}, limits).has_value());
    EXPECT_TRUE(checkValues({net::Value("abcd")}, limits).has_value());
}

} // namespace
} // namespace zd::server
