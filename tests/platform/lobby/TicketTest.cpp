// Tickets: what the room server accepts and, above all, what it refuses.
#include "platform/ticket/NonceLedger.h"
#include "platform/ticket/Ticket.h"
#include "platform/ticket/TicketSecret.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zd::ticket {
namespace {

constexpr std::string_view kSecret = "a-secret-of-some-length";
// A fixed time that the tests pass to redeem() themselves, so expiry is checked to the millisecond
// without waiting.
constexpr std::uint64_t kNow = 1'700'000'000'000;

// The one valid ticket the tests start from, good for 5000 ms after kNow. Its nonce is fixed, so a
// test that redeems several tickets in one ledger must give each its own.
Ticket sample() {
    Ticket t;
    t.userId = "u1";
    t.serverId = "srv-a";
    t.request = Request::Join;
    t.room = "Night Cruise";
    t.expiresAtMs = kNow + 5000;
    t.nonce = "n-1";
    return t;
}

TEST(Ticket, SignedFieldsReadBack) {
    auto t = verify(sign(sample(), kSecret), kSecret);
    ASSERT_TRUE(t.ok()) << t.error();
    EXPECT_EQ(t->userId, "u1");
    EXPECT_EQ(t->serverId, "srv-a");
    EXPECT_EQ(t->request, Request::Join);
    EXPECT_EQ(t->room, "Night Cruise");
    EXPECT_EQ(t->expiresAtMs, kNow + 5000);
    EXPECT_EQ(t->nonce, "n-1");
}

// A ticket is the hex of its fields, a dot, and a signature. The cases damage each part in turn,
// and the last shows that an empty secret refuses even a good ticket.
TEST(Ticket, TamperedOrForeignTicketsAreRefused) {
    const std::string good = sign(sample(), kSecret);
    std::string flipped = good;
    // Picks a digit that is certain to differ from the present one. Writing a fixed digit could
    // leave the ticket unchanged, and it would then rightly verify.
    flipped[3] = flipped[3] == '0' ? '1' : '0'; // one hex digit of the fields
    std::string badMac = good;
    badMac.back() = badMac.back() == '0' ? '1' : '0';
    Ticket other = sample();
    other.room = "Other";
    // Starts at the dot and keeps it, so joining it to the fields of the good ticket gives text of
    // the right form. Only the comparison of the signature can refuse that.
    const std::string otherMac = sign(other, kSecret).substr(sign(other, kSecret).find('.'));
    const struct {
        const char* what;
        std::string text;
        std::string secret;
    } cases[] = {
        {"signed with another secret", sign(sample(), "another-secret-entirely"), std::string(kSecret)},
        {"a field changed", flipped, std::string(kSecret)},
        {"the signature changed", badMac, std::string(kSecret)},
        {"another ticket's signature", good.substr(0, good.find('.')) + otherMac, std::string(kSecret)},
        {"no signature", good.substr(0, good.find('.')), std::string(kSecret)},
        {"not hex", "zz.zz", std::string(kSecret)},
        {"empty", "", std::string(kSecret)},
        {"checked without a secret", good, ""},
    };
    for (const auto& c : cases) EXPECT_FALSE(verify(c.text, c.secret).ok()) << c.what;
}

TEST(Ticket, NoncesDoNotRepeat) {
    auto a = newNonce(), b = newNonce();
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
}

// The second attempt comes 1 ms later, far from the expiry at kNow + 5000, so the remembered nonce
// is the only reason left to refuse it.
TEST(NonceLedger, RedeemsAMatchingTicketOnceOnly) {
    NonceLedger ledger{std::string(kSecret), "srv-a"};
    const std::string text = sign(sample(), kSecret);
    ASSERT_TRUE(ledger.redeem(text, "u1", Request::Join, "Night Cruise", kNow).ok());
    auto again = ledger.redeem(text, "u1", Request::Join, "Night Cruise", kNow + 1);
    ASSERT_FALSE(again.ok());
    EXPECT_NE(again.error().find("used before"), std::string::npos) << again.error();
}

// Each row departs from the valid ticket in a single point, so the refusal has one cause and its
// message can be checked. The expiry time itself is already too late: the ticket ends at kNow +
// 5000 and is refused at exactly that time.
TEST(NonceLedger, RefusesTicketsForAnythingElse) {
    const std::string text = sign(sample(), kSecret);
    const struct {
        const char* what;
        std::string server, user;
        Request request;
        std::string room;
        std::uint64_t now;
        const char* says;
    } cases[] = {
        {"another server", "srv-b", "u1", Request::Join, "Night Cruise", kNow, "another server"},
        {"another player", "srv-a", "u2", Request::Join, "Night Cruise", kNow, "another player"},
        {"a create instead of a join", "srv-a", "u1", Request::Create, "Night Cruise", kNow, "another request"},
        {"another room", "srv-a", "u1", Request::Join, "Day Cruise", kNow, "another request"},
        {"at its expiry", "srv-a", "u1", Request::Join, "Night Cruise", kNow + 5000, "expired"},
        {"long after", "srv-a", "u1", Request::Join, "Night Cruise", kNow + 60'000, "expired"},
    };
    for (const auto& c : cases) {
        // A ledger checks for the one server it was built with, so each row needs its own. It also
        // starts the count of remembered nonces at zero.
        NonceLedger ledger{std::string(kSecret), c.server};
        auto r = ledger.redeem(text, c.user, c.request, c.room, c.now);
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.error().find(c.says), std::string::npos) << c.what << ": " << r.error();
        // A refused ticket is not spent: the right check still takes it.
        EXPECT_EQ(ledger.remembered(), 0u) << c.what;
    }
}

// The tickets expire at 5000, 20'000 and 30'000 ms after kNow. At 2000 both of the first two are
// still valid, so two nonces are held. The redeem at 10'000 adds the third and lets the first go:
// 3 - 1 = 2. Forgetting it opens no second use, because its ticket is by then refused as expired.
TEST(NonceLedger, ForgetsNoncesOnlyAfterTheirTicketsExpire) {
    NonceLedger ledger{std::string(kSecret), "srv-a"};
    ASSERT_TRUE(ledger.redeem(sign(sample(), kSecret), "u1", Request::Join, "Night Cruise", kNow).ok());
    Ticket later = sample();
    later.nonce = "n-2";
    later.expiresAtMs = kNow + 20'000;
    ASSERT_TRUE(ledger.redeem(sign(later, kSecret), "u1", Request::Join, "Night Cruise", kNow + 2000).ok());
    EXPECT_EQ(ledger.remembered(), 2u);
    Ticket third = sample();
    third.nonce = "n-3";
    third.expiresAtMs = kNow + 30'000;
    ASSERT_TRUE(ledger.redeem(sign(third, kSecret), "u1", Request::Join, "Night Cruise", kNow + 10'000).ok());
    EXPECT_EQ(ledger.remembered(), 2u); // the first is past its expiry and gone; the second stays
}

TEST(TicketSecret, ReadsFileOrEnvironmentAndRefusesShortSecrets) {
    // The random part of the name keeps test runs at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("zd-secret-" + newNonce().substr(0, 8));
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& text) {
        // The stream is a temporary, destroyed at the end of this statement. That writes out and
        // closes the file before its path is returned and loadSecret() reads it.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    // A value set in the shell that runs the tests could otherwise decide the cases below, above
    // all the one that expects no secret.
    unsetenv(kSecretVariable);
    auto fromFile = loadSecret(write("good", "0123456789abcdefXYZ\n"));
    ASSERT_TRUE(fromFile.ok());
    EXPECT_EQ(*fromFile, "0123456789abcdefXYZ"); // the editor's newline is not part of it
    auto shortOne = loadSecret(write("short", "tiny"));
    ASSERT_FALSE(shortOne.ok());
    EXPECT_EQ(shortOne.error().find("tiny"), std::string::npos) << "the secret must never be shown";
    EXPECT_FALSE(loadSecret((dir / "missing").string()).ok());
    // Having neither file nor variable is not an error: the result is ok and holds an empty
    // secret, unlike a named file that is missing. The caller has to check for empty.
    auto none = loadSecret("");
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());
    setenv(kSecretVariable, "from-the-environment-1", 1);
    auto fromEnv = loadSecret("");
    // Cleared before the assertions, because a failing ASSERT leaves the test at once and the
    // variable would stay set for the tests after it.
    unsetenv(kSecretVariable);
    ASSERT_TRUE(fromEnv.ok());
    EXPECT_EQ(*fromEnv, "from-the-environment-1");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace zd::ticket
