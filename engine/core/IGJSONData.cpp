/*
 * Builds and searches a tree of keyed nodes, each holding text, an integer or no value, plus a
 * list of children. Nodes copy the keys and text they are given and own their children, so
 * deleting the root frees the whole tree. Repeated keys are allowed: FindChild gives the first
 * match and FindNextSibling walks on from there.
 */
#include "engine/core/IGJSONData.h"

#include <cstdlib>
#include <cstring>

namespace
{
char* CopyText(const char* text)
{
    // strdup allocates with malloc, which is why these strings are released with free and not
    // delete.
    return text ? strdup(text) : nullptr;
}
} // namespace

IGJSONData::IGJSONData(const char* key)
    : mType(kJSONTypeNone), mKey(CopyText(key)), mString(nullptr), mInt(0), mParent(nullptr)
{
}

IGJSONData::IGJSONData(const char* key, int value)
    : mType(kJSONTypeInt), mKey(CopyText(key)), mString(nullptr), mInt(value), mParent(nullptr)
{
}

IGJSONData::IGJSONData(const char* key, const char* value)
    : mType(kJSONTypeString), mKey(CopyText(key)), mString(CopyText(value)), mInt(0), mParent(nullptr)
{
}

IGJSONData::~IGJSONData()
{
    free(mKey);
    free(mString);
    // Each child deletes its own children in turn. A node does not take itself out of its parent's
    // list, so a child still listed there must not be deleted separately.
    for (int i = 0; i < mChildren.mCount; i++)
        delete mChildren.mElements[i];
}

void IGJSONData::AddChild(IGJSONData* child)
{
    if (!child)
        return;
    // FindNextSibling reaches the other children through this link.
    child->mParent = this;
    mChildren.PushBack(child);
}

void IGJSONData::SetKey(const char* key)
{
    free(mKey);
    mKey = CopyText(key);
}

void IGJSONData::SetString(const char* text)
{
    ClearValue();
    mType = kJSONTypeString;
    mString = CopyText(text);
}

void IGJSONData::SetInt(int value)
{
    ClearValue();
    mType = kJSONTypeInt;
    mInt = value;
}

void IGJSONData::ClearValue()
{
    free(mString);
    mString = nullptr;
    mInt = 0;
    mType = kJSONTypeNone;
}

IGJSONData* IGJSONData::FindChild(const char* key) const
{
    if (!key)
        return nullptr;
    for (int i = 0; i < mChildren.mCount; i++)
    {
        IGJSONData* child = mChildren.mElements[i];
        // Children without a key never match; strcmp must not be given null.
        if (child->mKey && strcmp(child->mKey, key) == 0)
            return child;
    }
    return nullptr;
}

IGJSONData* IGJSONData::FindNextSibling(const char* key) const
{
    if (!mParent || !key)
        return nullptr;
    const IGVector<IGJSONData*, 16>& siblings = mParent->mChildren;
    int i = 0;
    while (i < siblings.mCount && siblings.mElements[i] != this)
        i++;
    // Starts one past this node, so the node itself is not returned again.
    for (i++; i < siblings.mCount; i++)
    {
        IGJSONData* sibling = siblings.mElements[i];
        if (sibling->mKey && strcmp(sibling->mKey, key) == 0)
            return sibling;
    }
    return nullptr;
}
