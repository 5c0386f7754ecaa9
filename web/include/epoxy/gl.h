#pragma once
// The browser build draws with WebGL 2, which is OpenGL ES 3.0: its headers declare every GL call
// the renderer makes, so they stand in for the desktop's GL loader here.

#include <GLES3/gl3.h>
