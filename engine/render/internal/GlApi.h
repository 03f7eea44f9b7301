#pragma once
// The OpenGL functions drawing uses: OpenGL 3.3 core through libepoxy on the desktop, OpenGL ES
// 3.0 (WebGL 2) in the web build. Only the part the two share is used.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
