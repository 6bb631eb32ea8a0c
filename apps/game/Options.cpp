#include "Options.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <regex>

namespace zd::app {
namespace {

bool parseWindow(const std::string& text, int& w, int& h) {
    static const std::regex re(R"((\d{2,5})x(\d{2,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, re)) return false;
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    return w >= 64 && h >= 64;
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
    std::string window, server, dataDir, script, screenshot;
    unsigned long long seed = 0;
    long frames = 0;
    double seconds = 0;

    app.add_option("--data-dir", dataDir, "Folder of the save store (default $ZANTOR_DATA_DIR, else the XDG data home)");
    app.add_option("--asset-dir", o.assetDir, "Folder of the content files (default: the build's assets folder)")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--headless", o.headless, "No window: null renderer and a simulated clock");
    app.add_flag("--realtime", o.realtime, "With --headless, run on the wall clock instead of the simulated one");
    app.add_option("--seed", seed, "Seed of the random source, to replay a run");
    auto* sceneOpt = app.add_option("--scene", o.scene, "Start scene (default Intro)");
    app.add_option("--script", script, "Scripted input file, one command a line")->check(CLI::ExistingFile);
    auto* framesOpt = app.add_option("--frames", frames, "Stop after this many frames")->check(CLI::Range(1L, 1000000000L));
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after this many seconds")->check(CLI::Range(0.001, 1e7));
    app.add_option("--screenshot", screenshot, "Write the last frame as a PNG file");
    app.add_option("--window", window, "Window size WxH (default 1280x720)");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
    app.add_option("--server", server, "Arena server HOST:PORT (default 127.0.0.1:7777)");
    app.add_option("--ads", o.ads, "Adverts: off or house (default house)")->check(CLI::IsMember({"off", "house"}));
    app.add_flag("--stats", o.stats, "Log frames per second, draw calls and frame times");
    framesOpt->excludes(secondsOpt);

    try {
        app.parse(argc, argv);
        if (!window.empty() && !parseWindow(window, o.windowWidth, o.windowHeight))
            throw CLI::ValidationError("--window", "expected WxH, for example 1280x720, got '" + window + "'");
        if (!server.empty() && !parseServer(server, o.serverHost, o.serverPort))
            throw CLI::ValidationError("--server", "expected HOST:PORT, got '" + server + "'");
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        std::string msg = e.what();
        for (char& c : msg)
            if (c == '\n') c = ' ';
        std::cerr << "zantor-drive: " << msg << " (see --help)\n";
        return {std::nullopt, 2};
    }
    if (!dataDir.empty()) o.dataDir = dataDir;
    if (app.count("--seed")) o.seed = seed;
    o.sceneGiven = sceneOpt->count() > 0;
    if (!script.empty()) o.script = script;
    if (framesOpt->count()) o.frames = frames;
    if (secondsOpt->count()) o.seconds = seconds;
    if (!screenshot.empty()) o.screenshot = screenshot;
    return {o, 0};
}

} // namespace zd::app
