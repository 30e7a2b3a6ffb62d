#pragma once

#include "engine/core/IGString.h"
#include "framework/IGVec2f.h"

class FWSceneObject;

// A rectangle in design units or pixels.
struct GRect
{
    float x, y, w, h;
};

// Edges included; any comparison with a NaN fails.
bool PointInRect(const GRect& r, const IGVec2f& p);
bool PointInRect(const GRect& r, float x, float y);

// 3x3 matrices in column order (elements 0..2 the first column); points are (x, y, w).
void TransformPoint3x3(const float m[9], float p[3]);
// No check for a zero determinant: the result is then infinite or NaN.
void InvertMatrix3x3(float m[9]);
// Elements 0, 1, 3, 4, 5, 7, 12, 13, 15 of a column-major 4x4 matrix.
void Matrix3x3From4x4(const float m4[16], float m3[9]);

// The first descendant, depth first in child order, whose string id equals name byte for byte;
// depth 0 searches the children only, each further level one generation more. Null when none.
FWSceneObject* FindChildByStrId(FWSceneObject* parent, const IGString& name, int depth);
