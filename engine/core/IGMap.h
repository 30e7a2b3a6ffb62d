#pragma once

#include "engine/core/IGVector.h"

template <class K, class V>
struct IGPair
{
    K first;
    V second;
};

// Pairs sorted by ascending key, searched by halving; no key occurs twice.
// K needs operator< and operator==.
template <class K, class V>
class IGMap
{
public:
    IGVector<IGPair<K, V>, 16> mPairs;

    virtual ~IGMap() {}

    // True with the key's index, or false with the index where the key would be inserted.
    bool Find(const K& key, int* position) const
    {
        int low = 0;
        int high = mPairs.mCount - 1;
        bool found = false;
        while (low <= high)
        {
            int middle = (low + high) / 2;
            const K& at = mPairs.mElements[middle].first;
            if (at < key)
                low = middle + 1;
            else
            {
                high = middle - 1;
                if (at == key)
                {
                    low = middle;
                    found = true;
                    break;
                }
            }
        }
        if (position)
            *position = low;
        return found;
    }

    // An existing key keeps its first value.
    void Insert(const K& key, const V& value)
    {
        int position = 0;
        if (Find(key, &position))
            return;
        IGPair<K, V> pair{key, value};
        mPairs.InsertAt(position, pair);
    }

    // A missing key is inserted with a default value first.
    V& operator[](const K& key)
    {
        int position = 0;
        if (!Find(key, &position))
        {
            IGPair<K, V> pair{key, V()};
            mPairs.InsertAt(position, pair);
        }
        return mPairs[position].second;
    }

    // The value of the key, or null when it is missing.
    V* FindValue(const K& key)
    {
        int position = 0;
        return Find(key, &position) ? &mPairs[position].second : nullptr;
    }
    const V* FindValue(const K& key) const
    {
        int position = 0;
        return Find(key, &position) ? &mPairs[position].second : nullptr;
    }

    int Count() const { return mPairs.mCount; }
    void Clear() { mPairs.Clear(); }
};
