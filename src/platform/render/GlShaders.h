// GLSL sources of the OpenGL renderer, written for both GL 3.3 core and GL ES 3.0
// (GlProgram prepends the version line).
#pragma once

namespace zd::shaders {

extern const char* const litVertex;
extern const char* const litFragment;
extern const char* const depthVertex;
extern const char* const depthFragment;
extern const char* const skyVertex;
extern const char* const skyFragment;
extern const char* const particleVertex;
extern const char* const particleFragment;
extern const char* const overlayVertex;
extern const char* const overlayFragment;

} // namespace zd::shaders
