/*
 * Exits with the parser's code when parsing yields no options.
 */
#include "GameApp.h"
#include "Options.h"

int main(int argc, char** argv) {
    auto parsed = zd::app::parseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return zd::app::runGame(*parsed.options);
}
