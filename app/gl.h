#pragma once
// OpenGL 3.3 core, linked directly (GL_GLEXT_PROTOTYPES comes from the build).
#include <GL/glcorearb.h>
