/*
 * Turns script text into a list of checked commands. parseScript cuts the text into lines,
 * tokenize splits each into words, and parseLine matches the first word against kVerbs and
 * converts the arguments. The first error stops the work and is returned in place of the commands,
 * gaining its line number in parseScript and its path in loadScriptFile. Blank and comment lines
 * yield no command but still count, so reported numbers match the file.
 */
#include "platform/input/ScriptParser.h"

#include "platform/core/TextClip.h"
#include "platform/input/Key.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <fstream>

namespace zd {
namespace {

// One row of the command table. The argument counts leave out the command word itself, and usage
// is quoted in the error for a wrong count.
struct Verb {
    std::string_view word;
    ScriptVerb verb;
    int minArgs, maxArgs;
    std::string_view usage;
};

// The upper bound of expect-text stands for no limit, since its text may be many words. Its lower
// bound lets a missing text through to parseLine, which reports that case itself.
constexpr Verb kVerbs[] = {
    {"wait", ScriptVerb::Wait, 1, 1, "wait SECONDS"},
    {"tap", ScriptVerb::Tap, 1, 1, "tap NAME"},
    {"press", ScriptVerb::Press, 1, 1, "press NAME"},
    {"release", ScriptVerb::Release, 1, 1, "release NAME"},
    {"key", ScriptVerb::Key, 2, 2, "key KEY down|up"},
    {"drag", ScriptVerb::Drag, 3, 3, "drag NAME DX DY"},
    {"expect-scene", ScriptVerb::ExpectScene, 1, 1, "expect-scene NAME"},
    {"expect-text", ScriptVerb::ExpectText, 1, 1 << 20, "expect-text NAME TEXT"},
    {"screenshot", ScriptVerb::Screenshot, 1, 1, "screenshot FILE"},
    {"place", ScriptVerb::Place, 2, 2, "place NAME TARGET"},
    {"await", ScriptVerb::Await, 2, 2, "await NAME SECONDS"},
    {"quit", ScriptVerb::Quit, 0, 0, "quit"},
};

struct Token {
    std::string text;
    // For a quoted word the range includes both quotes, while text does not.
    size_t start, end; ///< offsets in the line, so expect-text can take the raw rest
    bool quoted;
};

// Splits on blanks; "double quoted" words may hold blanks; '#' outside quotes ends the line.
Result<std::vector<Token>> tokenize(std::string_view line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only where a token would begin, so the '#' in a#b stays part of the word.
        if (c == '#') break;
        Token t{{}, i, i, c == '"'};
        if (t.quoted) {
            // There is no escape, so a quoted word cannot contain a quote. The closing quote ends
            // the token even with no blank after it: "a"b gives two tokens, a and b.
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return Error{"unterminated quote"};
            t.text = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            t.text = std::string(line.substr(i, end - i));
            i = end;
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    return out;
}

// Accepts only a whole, finite number. The end check refuses "3s", and isfinite refuses "inf" and
// "nan", which from_chars would take.
bool parseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// The text of expect-text: the rest of the line after the name, trimmed; one quoted word as is.
std::string restOfLine(std::string_view line, const std::vector<Token>& tokens) {
    // Needs at least three tokens, which parseLine checks first. Otherwise the raw line is cut
    // from the third token to the end of the last, so inner spacing and quotes survive and a
    // trailing comment does not: expect-text Score 10  points # x gives "10  points" with both
    // blanks.
    if (tokens.size() == 3 && tokens[2].quoted) return tokens[2].text;
    return std::string(line.substr(tokens[2].start, tokens.back().end - tokens[2].start));
}

// Expects at least one token, and the very line the tokens were cut from, because their offsets
// index into it.
Result<ScriptCommand> parseLine(std::string_view line, const std::vector<Token>& tokens, int lineNo) {
    const std::string& word = tokens[0].text;
    const Verb* verb = nullptr;
    for (const auto& v : kVerbs)
        if (v.word == word) verb = &v;
    if (!verb) return Error{fmt::format("unknown command '{}'", clipped(word))};

    const int args = static_cast<int>(tokens.size()) - 1;
    if (args < verb->minArgs || args > verb->maxArgs)
        return Error{fmt::format("'{}' takes {}: expected '{}'", word,
                                 verb->minArgs == verb->maxArgs ? fmt::format("{} argument(s)", verb->minArgs)
                                                                : fmt::format("at least {} argument(s)", verb->minArgs),
                                 verb->usage)};

    ScriptCommand c;
    c.verb = verb->verb;
    c.line = lineNo;
    if (args >= 1) c.name = tokens[1].text;
    // Only a quoted empty word can get here with no characters.
    if (args >= 1 && c.name.empty()) return Error{fmt::format("'{}' has an empty name", word)};

    switch (c.verb) {
    case ScriptVerb::Wait:
        // Zero is allowed here, and the runner passes such a wait in the frame it begins; await
        // below insists on more than zero.
        if (!parseFloat(tokens[1].text, c.seconds) || c.seconds < 0)
            return Error{fmt::format("wait needs a number of seconds >= 0, got '{}'", clipped(tokens[1].text))};
        break;
    case ScriptVerb::Key: {
        if (!parseKey(c.name)) return Error{fmt::format("unknown key '{}'", clipped(c.name))};
        const std::string& state = tokens[2].text;
        if (state != "down" && state != "up")
            return Error{fmt::format("key state must be 'down' or 'up', got '{}'", clipped(state))};
        c.down = state == "down";
        break;
    }
    case ScriptVerb::Drag:
        if (!parseFloat(tokens[2].text, c.dx) || !parseFloat(tokens[3].text, c.dy))
            return Error{fmt::format("drag needs two numbers DX DY, got '{}' '{}'", clipped(tokens[2].text),
                                     clipped(tokens[3].text))};
        break;
    case ScriptVerb::Place:
        c.text = tokens[2].text;
        break;
    case ScriptVerb::Await:
        if (!parseFloat(tokens[2].text, c.seconds) || c.seconds <= 0)
            return Error{fmt::format("await needs a number of seconds > 0, got '{}'", clipped(tokens[2].text))};
        break;
    case ScriptVerb::ExpectText:
        // Keeps restOfLine from reading a third token that is not there.
        if (args < 2) return Error{"'expect-text' takes a name and a text: expected 'expect-text NAME TEXT'"};
        c.text = restOfLine(line, tokens);
        break;
    default:
        break;
    }
    return c;
}

} // namespace

std::string_view scriptVerbName(ScriptVerb v) {
    for (const auto& k : kVerbs)
        if (k.verb == v) return k.word;
    return "?";
}

Result<std::vector<ScriptCommand>> parseScript(std::string_view text) {
    std::vector<ScriptCommand> out;
    int lineNo = 0;
    size_t pos = 0;
    // The <= lets pos equal the size, which is a valid empty last line after a final newline. With
    // no newline left, nl becomes the size and pos goes one past it, ending the loop.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        // Counts the raw line, comments and any carriage return included, before a token is
        // copied.
        if (line.size() > kMaxScriptLineBytes)
            return Error{fmt::format("line {}: longer than {} bytes", lineNo, kMaxScriptLineBytes)};

        auto tokens = tokenize(line);
        if (!tokens) return Error{fmt::format("line {}: {}", lineNo, tokens.error())};
        if (tokens->empty()) continue;
        auto cmd = parseLine(line, *tokens, lineNo);
        if (!cmd) return Error{fmt::format("line {}: {}", lineNo, cmd.error())};
        out.push_back(std::move(*cmd));
    }
    return out;
}

Result<std::vector<ScriptCommand>> loadScriptFile(const std::string& path) {
    const std::string shown = clipped(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{fmt::format("{}: cannot open the script", shown)};
    // Read one byte past the limit, never more: a device or a pipe may not end.
    std::string text(kMaxScriptBytes + 1, '\0');
    // A file shorter than the buffer sets the stream's fail state, which is expected here; gcount
    // tells how much really arrived.
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    // True only if the extra byte was filled, so a script of exactly the limit still loads.
    if (text.size() > kMaxScriptBytes)
        return Error{fmt::format("{}: the script is larger than {} bytes", shown, kMaxScriptBytes)};
    auto parsed = parseScript(text);
    if (!parsed) return Error{fmt::format("{}: {}", shown, parsed.error())};
    return parsed;
}

} // namespace zd
