/*
 * Offers stateless helpers for rectangle hit tests, 3x3 matrix work and finding a scene object by
 * string id. The matrix functions share one column-by-column layout, so a matrix cut from a 4x4
 * one can be inverted and then applied to a point without rearranging.
 */
#include "game/shell/GSceneHelpers.h"

#include <string.h>

#include "framework/FWSceneObject.h"

bool PointInRect(const GRect& r, const IGVec2f& p)
{
    return PointInRect(r, p.x, p.y);
}

bool PointInRect(const GRect& r, float x, float y)
{
    // With x = 10 and w = 5 both 10 and 15 are inside; a negative width or height matches nothing.
    return r.x <= x && x <= r.x + r.w && r.y <= y && y <= r.y + r.h;
}

void TransformPoint3x3(const float m[9], float p[3])
{
    // Copied first, because p is overwritten while the later rows still need the old values.
    float x = p[0], y = p[1], w = p[2];
    p[0] = m[0] * x + m[3] * y + m[6] * w;
    p[1] = m[1] * x + m[4] * y + m[7] * w;
    p[2] = m[2] * x + m[5] * y + m[8] * w;
}

void InvertMatrix3x3(float m[9])
{
    float det =
        m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
    // Built aside, as later elements still read the original m.
    float r[9];
    r[0] = (m[4] * m[8] - m[5] * m[7]) / det;
    r[1] = (m[2] * m[7] - m[1] * m[8]) / det;
    r[2] = (m[1] * m[5] - m[2] * m[4]) / det;
    r[3] = (m[5] * m[6] - m[3] * m[8]) / det;
    r[4] = (m[0] * m[8] - m[2] * m[6]) / det;
    r[5] = (m[2] * m[3] - m[0] * m[5]) / det;
    r[6] = (m[3] * m[7] - m[4] * m[6]) / det;
    r[7] = (m[1] * m[6] - m[0] * m[7]) / det;
    r[8] = (m[0] * m[4] - m[1] * m[3]) / det;
    memcpy(m, r, sizeof(r));
}

void Matrix3x3From4x4(const float m4[16], float m3[9])
{
    // Leaves out row 2 and column 2, the z parts: the last column starts at 12 and gives 12, 13
    // and 15.
    static const int kPick[9] = {0, 1, 3, 4, 5, 7, 12, 13, 15};
    for (int k = 0; k < 9; ++k)
        m3[k] = m4[kPick[k]];
}

FWSceneObject* FindChildByStrId(FWSceneObject* parent, const IGString& name, int depth)
{
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->mChildren.mCount; ++i)
    {
        FWSceneObject* child = parent->mChildren.mElements[i];
        if (!child)
            continue;
        const IGString& id = child->mStrId;
        if (id.Length() == name.Length() && memcmp(id.CStr(), name.CStr(), (size_t)name.Length()) == 0)
            return child;
        // A child is tested before its own subtree; depth 1 recurses once with 0, which goes no
        // deeper.
        if (depth - 1 >= 0)
        {
            FWSceneObject* found = FindChildByStrId(child, name, depth - 1);
            if (found)
                return found;
        }
    }
    return nullptr;
}
