#include "Options.h"

#include "platform/core/TextClip.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <iostream>
#include <tuple>
#include <regex>

namespace zd::app {
namespace {

constexpr int kMinWindowSide = 64;
// Larger windows only cost memory (one 16384-square window took 9 GB).
constexpr int kMaxWindowSide = 8192;

bool parseWindow(const std::string& text, int& w, int& h) {
    static const std::regex re(R"((\d{2,5})x(\d{2,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, re)) return false;
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    return w >= kMinWindowSide && h >= kMinWindowSide && w <= kMaxWindowSide && h <= kMaxWindowSide;
}

// Digits only: a sign or a value past 2^64 - 1 is a mistake, not a seed to wrap.
bool parseSeed(const std::string& text, unsigned long long& seed) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return ec == std::errc() && end == text.data() + text.size();
}

// CLI11 quotes the bad value in full; an argument of a megabyte must not become a megabyte of error.
std::string clipArguments(std::string msg, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg(argv[i]);
        if (arg.size() <= 80) continue;
        for (size_t at = msg.find(arg); at != std::string::npos; at = msg.find(arg, at))
            msg.replace(at, arg.size(), clipped(arg));
    }
    if (msg.size() > 400) msg = clipped(msg, 400);
    return msg;
}

bool parseServer(const std::string& text, std::string& host, int& port) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string p = text.substr(colon + 1);
    if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos) return false;
    int value = std::stoi(p);
    if (value < 1 || value > 65535) return false;
    host = text.substr(0, colon);
    port = value;
    return true;
}

} // namespace

ParseOutcome parseOptions(int argc, char** argv) {
    GameOptions o;
    CLI::App app{"Zantor Drive: buy, paint, tune and drive five cars in four game modes.", "zantor-drive"};
    std::string window, server, dataDir, script, screenshot, seedText;
    unsigned long long seed = 0;
    long frames = 0;
    double seconds = 0;

    auto* dataDirOpt = app.add_option("--data-dir", dataDir, "Folder of the save store (default $ZANTOR_DATA_DIR, else the XDG data home)");
    app.add_option("--asset-dir", o.assetDir, "Folder of the content files (default: the build's assets folder)")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--headless", o.headless, "No window: null renderer and a simulated clock");
    app.add_flag("--realtime", o.realtime, "With --headless, run on the wall clock instead of the simulated one");
    auto* seedOpt = app.add_option("--seed", seedText, "Seed of the random source (0 to 2^64-1), to replay a run");
    auto* sceneOpt = app.add_option("--scene", o.scene, "Start scene (default Intro)");
    app.add_option("--script", script, "Scripted input file, one command a line")->check(CLI::ExistingFile);
    auto* framesOpt = app.add_option("--frames", frames, "Stop after this many frames")->check(CLI::Range(1L, 1000000000L));
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after this many seconds")->check(CLI::Range(0.001, 1e7));
    app.add_option("--screenshot", screenshot, "Write the last frame as a PNG file");
    app.add_option("--window", window, "Window size WxH, each side 64 to 8192 (default 1280x720)");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
    app.add_option("--server", server,
                   "Arena server or lobby HOST:PORT (default 127.0.0.1:7777); several lobbies, one a region, "
                   "separated by commas");
    app.add_option("--region", o.region, "Region to play in, told to the lobby (default: the nearest lobby's)");
    app.add_option("--ads", o.ads, "Adverts: off or house (default house)")->check(CLI::IsMember({"off", "house"}));
    app.add_flag("--stats", o.stats, "Log frames per second, draw calls and frame times");
    app.add_flag("--arena-autopilot", o.arenaAutopilot, "In the arena, the computer drives your car and hunts the others");
    app.add_option("--arena-damage-scale", o.arenaDamageScale,
                   "Multiplies the damage this game's cars deal in the arena (default 1; more for short trial matches)")
        ->check(CLI::Range(0.1f, 100.0f));
    framesOpt->excludes(secondsOpt);

    try {
        app.parse(argc, argv);
        if (dataDirOpt->count() && dataDir.empty())
            throw CLI::ValidationError("--data-dir", "expected a folder, got an empty path");
        if (seedOpt->count() && !parseSeed(seedText, seed))
            throw CLI::ValidationError("--seed", "expected a whole number from 0 to 18446744073709551615, got '" +
                                                     clipped(seedText) + "'");
        // The range check lets NaN through (every comparison with it is false).
        if (secondsOpt->count() && !std::isfinite(seconds))
            throw CLI::ValidationError("--seconds", "expected a number of seconds from 0.001 to 1e7, got " +
                                                        std::to_string(seconds));
        if (!window.empty() && !parseWindow(window, o.windowWidth, o.windowHeight))
            throw CLI::ValidationError("--window", "expected WxH with sides from 64 to 8192, for example 1280x720, got '" +
                                                       clipped(window) + "'");
        for (std::size_t start = 0; !server.empty() && start <= server.size();) {
            auto comma = std::min(server.find(',', start), server.size());
            std::string one = server.substr(start, comma - start);
            std::string host;
            int port = 0;
            if (!parseServer(one, host, port))
                throw CLI::ValidationError("--server", "expected HOST:PORT, got '" + clipped(one) + "'");
            o.servers.emplace_back(host, port);
            start = comma + 1;
        }
        if (!o.servers.empty()) std::tie(o.serverHost, o.serverPort) = o.servers.front();
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        std::string msg = clipArguments(e.what(), argc, argv);
        for (char& c : msg)
            if (c == '\n') c = ' ';
        std::cerr << "zantor-drive: " << msg << " (see --help)\n";
        return {std::nullopt, 2};
    }
    if (dataDirOpt->count()) o.dataDir = dataDir;
    if (seedOpt->count()) o.seed = seed;
    o.sceneGiven = sceneOpt->count() > 0;
    if (!script.empty()) o.script = script;
    if (framesOpt->count()) o.frames = frames;
    if (secondsOpt->count()) o.seconds = seconds;
    if (!screenshot.empty()) o.screenshot = screenshot;
    return {o, 0};
}

} // namespace zd::app
