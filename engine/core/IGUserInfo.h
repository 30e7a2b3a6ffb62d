#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"

class IGStream;
class IGPrefsDataInfo;

// One user of the preference database; owns its records, kept in file order.
class IGUserInfo
{
public:
    IGString mName;
    IGVector<IGPrefsDataInfo*, 16> mRecords;

    IGUserInfo();
    ~IGUserInfo();

    void Clear();
    IGPrefsDataInfo* FindData(const char* key) const;
    // Sets (or appends) the record "version".
    void SetVersion(const char* version);
    // False when the stream ends early or lies about a length; the records read whole stay.
    bool Read(IGStream* stream);
    bool Write(IGStream* stream) const;

private:
    IGUserInfo(const IGUserInfo&) = delete;
    IGUserInfo& operator=(const IGUserInfo&) = delete;
};
