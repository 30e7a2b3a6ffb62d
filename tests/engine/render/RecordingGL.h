#pragma once
#include "engine/render/IGGLFunctions.h"

#include <string>
#include <vector>

// A GL double that records every call as text, e.g. "Enable(BLEND)".
const IGGLFunctions* RecordingGL();
std::vector<std::string>& GLCalls();
void ClearGLCalls();
// The last matrix given to LoadMatrixf, and every one in order.
const float* LastLoadedMatrix();
std::vector<std::vector<float>>& LoadedMatrices();
// The pointers of the last array set-ups.
const void* LastVertexPointer();
const void* LastColorPointer();
const void* LastTexCoordPointer();
// One entry per DrawArrays: the 8 corner floats transformed by the model-view matrix,
// and the first colour, as they were at the draw.
struct RecordedQuad
{
    float x[4], y[4];
    unsigned color;
    unsigned texture;
};
std::vector<RecordedQuad>& RecordedQuads();
