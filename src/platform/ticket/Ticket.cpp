/*
 * Turns a ticket into signed text and back. sign joins the version and fields with newlines,
 * computes an HMAC over that payload, and writes both in hex around a dot. verify runs the same
 * steps backwards and parses fields only after the signature has matched. Nothing is kept between
 * calls, so both sides need the same secret and the same field order.
 */
#include "platform/ticket/Ticket.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <chrono>
#include <vector>

namespace zd::ticket {
namespace {

constexpr std::string_view kVersion = "zt1";
constexpr char kSeparator = '\n';
constexpr std::size_t kMaxText = 1024;

// Two digits per byte, high half first: 0x2f becomes '2' then 'f'.
std::string toHex(const unsigned char* data, std::size_t n) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = digits[data[i] >> 4];
        out[2 * i + 1] = digits[data[i] & 15];
    }
    return out;
}

bool fromHex(std::string_view hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.resize(hex.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, v, 16);
        // The end pointer matters as well as the error code: "4g" parses as 4 but stops at the
        // 'g', and must be refused.
        if (ec != std::errc() || p != hex.data() + 2 * i + 2) return false;
        out[i] = static_cast<char>(v);
    }
    return true;
}

std::array<unsigned char, 32> mac(std::string_view payload, std::string_view secret) {
    std::array<unsigned char, 32> out{};
    unsigned len = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), out.data(), &len);
    return out;
}

// Empty fields keep their place: "a\n\nb" gives "a", "" and "b". The views point into s, which
// must outlive them.
std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        auto at = s.find(kSeparator, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

} // namespace

std::string sign(const Ticket& t, std::string_view secret) {
    // verify reads these by index, so the order must change in both places together. A newline
    // inside a field would yield an eighth part, which verify refuses.
    std::string payload = fmt::format("{}\n{}\n{}\n{}\n{}\n{}\n{}", kVersion, t.userId, t.serverId,
                                      static_cast<int>(t.request), t.room, t.expiresAtMs, t.nonce);
    auto m = mac(payload, secret);
    return toHex(reinterpret_cast<const unsigned char*>(payload.data()), payload.size()) + "." +
           toHex(m.data(), m.size());
}

Result<Ticket> verify(std::string_view text, std::string_view secret) {
    if (secret.empty()) return Error{"no ticket secret is set"};
    // Bounds the decoding work: after the dot and 64 signature digits, 959 characters remain,
    // enough for a 479-byte payload.
    if (text.size() > kMaxText) return Error{"ticket too long"};
    auto dot = text.find('.');
    if (dot == std::string_view::npos) return Error{"not a ticket"};
    std::string payload, signature;
    if (!fromHex(text.substr(0, dot), payload) || !fromHex(text.substr(dot + 1), signature))
        return Error{"not a ticket"};
    auto expected = mac(payload, secret);
    // The size test comes first because the comparison reads 32 bytes from both buffers.
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0)
        return Error{"bad signature"};
    auto parts = split(payload);
    if (parts.size() != 7 || parts[0] != kVersion) return Error{"unknown ticket layout"};
    Ticket t;
    // Assigning to the ticket's strings copies the text, so the result does not depend on the
    // local payload.
    t.userId = parts[1];
    t.serverId = parts[2];
    int request = 0;
    auto [p1, e1] = std::from_chars(parts[3].data(), parts[3].data() + parts[3].size(), request);
    // Checked before the cast, so t.request can only be Create or Join.
    if (e1 != std::errc() || (request != 1 && request != 2)) return Error{"unknown ticket request"};
    t.request = static_cast<Request>(request);
    t.room = parts[4];
    auto [p2, e2] = std::from_chars(parts[5].data(), parts[5].data() + parts[5].size(), t.expiresAtMs);
    if (e2 != std::errc()) return Error{"bad ticket expiry"};
    t.nonce = parts[6];
    if (t.nonce.empty()) return Error{"ticket without a nonce"};
    return t;
}

std::string newNonce() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // OpenSSL's generator failing is a broken machine; never hand out a guessable nonce.
        std::abort();
    }
    // 16 bytes become 32 hex digits, which can never contain the field separator.
    return toHex(bytes.data(), bytes.size());
}

std::uint64_t wallClockMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

} // namespace zd::ticket
