/*
 * Holds the drawable size and the fullscreen flag in plain variables shared by the whole process.
 */
#include "platform/render/Screen.h"

namespace zd {
namespace {
int gWidth = 1280;
int gHeight = 720;
bool gFullscreen = false;
} // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
void Screen::setSize(int w, int h) {
    // A size of 0 or less becomes 1, so an aspect ratio never divides by zero.
    gWidth = w > 0 ? w : 1;
    gHeight = h > 0 ? h : 1;
}
bool Screen::fullscreen() { return gFullscreen; }
void Screen::setFullscreenFlag(bool f) { gFullscreen = f; }

} // namespace zd
