#pragma once

#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"

enum
{
    kJSONTypeNone = 0,
    kJSONTypeString = 1,
    kJSONTypeInt = 2
};

// Keyed value-tree node; owns its children, not its parent.
class IGJSONData
{
public:
    s32 mType;
    char* mKey;    // null for none
    char* mString; // type 1 (may be null)
    s32 mInt;      // type 2
    IGVector<IGJSONData*, 16> mChildren;
    IGJSONData* mParent;

    explicit IGJSONData(const char* key);
    IGJSONData(const char* key, int value);
    IGJSONData(const char* key, const char* value);
    virtual ~IGJSONData();

    // Takes ownership of child.
    void AddChild(IGJSONData* child);
    void SetKey(const char* key);
    void SetString(const char* text);
    void SetInt(int value);
    void ClearValue();

    IGJSONData* FindChild(const char* key) const;
    // The next child of the parent after this node with that key.
    IGJSONData* FindNextSibling(const char* key) const;

    const char* GetString() const { return mType == kJSONTypeString ? mString : nullptr; }
    int GetInt() const { return mType == kJSONTypeInt ? mInt : 0; }

private:
    IGJSONData(const IGJSONData&) = delete;
    IGJSONData& operator=(const IGJSONData&) = delete;
};
