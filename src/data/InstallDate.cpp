/*
 * Converts time points to local date-time text and back. Both directions share one pattern and the
 * global locale, so text from one locale may not parse under another.
 */
#include "data/InstallDate.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace ZantorGames::InstallDate {
namespace {
// The locale's own date and time forms, as the device shows them.
constexpr const char* kPattern = "%x %X";
} // namespace

std::string format(DateTime when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    std::ostringstream out;
    out.imbue(std::locale());
    out << std::put_time(&local, kPattern);
    return out.str();
}

std::optional<DateTime> parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale());
    std::tm local{};
    in >> std::get_time(&local, kPattern);
    if (in.fail()) return std::nullopt;
    in >> std::ws;
    // Only white space may follow the time; other trailing text rejects the whole string.
    if (!in.eof()) return std::nullopt;
    // -1 makes mktime work out daylight saving itself; the initial 0 would claim standard time.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

} // namespace ZantorGames::InstallDate
