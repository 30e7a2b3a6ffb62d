#pragma once

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/core/IGTypes.h"

// Growable array; capacity grows by GROW elements whenever it is full.
// Elements are relocated by a plain byte copy, so T must stay valid when moved bytewise.
// A vector of pointers does not own its pointees.
template <class T, int GROW = 16>
class IGVector
{
public:
    s32 mCount;
    s32 mCapacity;
    T* mElements;

    IGVector() : mCount(0), mCapacity(0), mElements(nullptr) {}

    // The copy holds exactly the source's count elements.
    IGVector(const IGVector& other) : mCount(0), mCapacity(0), mElements(nullptr) { CopyFrom(other); }

    IGVector& operator=(const IGVector& other)
    {
        if (this != &other)
        {
            Destroy();
            CopyFrom(other);
        }
        return *this;
    }

    virtual ~IGVector() { Destroy(); }

    // Returns the new element, or null (vector unchanged) when the storage cannot grow.
    T* PushBack(const T& value)
    {
        if (mCount == mCapacity)
        {
            const T* source = &value;
            int aliased = IndexOfAddress(source);
            if (!Reserve(mCapacity + GROW))
                return nullptr;
            if (aliased >= 0)
                source = &mElements[aliased];
            T* slot = new (&mElements[mCount]) T(*source);
            mCount++;
            return slot;
        }
        T* slot = new (&mElements[mCount]) T(value);
        mCount++;
        return slot;
    }

    // index >= count appends; a negative index does nothing.
    void InsertAt(int index, const T& value)
    {
        if (index < 0)
            return;
        if (index >= mCount)
        {
            PushBack(value);
            return;
        }
        const T* source = &value;
        int aliased = IndexOfAddress(source);
        if (mCount == mCapacity)
        {
            if (!Reserve(mCapacity + GROW))
                return;
            if (aliased >= 0)
                source = &mElements[aliased];
        }
        // Copy first: the value may live in the part that moves.
        alignas(T) unsigned char temp[sizeof(T)];
        T* copy = new (temp) T(*source);
        MoveBytes(&mElements[index + 1], &mElements[index], mCount - index);
        CopyBytes(&mElements[index], copy, 1);
        mCount++;
    }

    // Returns the same position, which now holds the next element.
    int Remove(int index)
    {
        if (mCount <= 0 || index < 0 || index >= mCount)
            return index;
        mElements[index].~T();
        MoveBytes(&mElements[index], &mElements[index + 1], mCount - index - 1);
        mCount--;
        return index;
    }

    // Capacity becomes exactly n when it was smaller; false (vector unchanged) when memory runs out.
    bool Reserve(int n)
    {
        if (mCapacity >= n)
            return true;
        void* grown = realloc(static_cast<void*>(mElements), sizeof(T) * static_cast<size_t>(n));
        if (!grown)
        {
            grown = malloc(sizeof(T) * static_cast<size_t>(n));
            if (!grown)
                return false;
            CopyBytes(static_cast<T*>(grown), mElements, mCount);
            free(static_cast<void*>(mElements));
        }
        mElements = static_cast<T*>(grown);
        mCapacity = n;
        return true;
    }

    bool Grow(int n) { return Reserve(n); }

    void Resize(int n)
    {
        if (n < 0)
            n = 0;
        if (n < mCount)
        {
            for (int i = n; i < mCount; i++)
                mElements[i].~T();
            mCount = n;
            return;
        }
        if (mCapacity < n && !Reserve(n))
            return;
        for (int i = mCount; i < n; i++)
            new (&mElements[i]) T();
        mCount = n;
    }

    // Destroys the elements and keeps the storage for reuse.
    void Clear()
    {
        for (int i = 0; i < mCount; i++)
            mElements[i].~T();
        mCount = 0;
    }

    int Count() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }

    // Index of the first element equal to value, or -1.
    int IndexOf(const T& value) const
    {
        for (int i = 0; i < mCount; i++)
            if (mElements[i] == value)
                return i;
        return -1;
    }

    T& operator[](int index)
    {
        assert(index >= 0 && index < mCount);
        return mElements[index];
    }
    const T& operator[](int index) const
    {
        assert(index >= 0 && index < mCount);
        return mElements[index];
    }

    T* begin() { return mElements; }
    T* end() { return mElements + mCount; }
    const T* begin() const { return mElements; }
    const T* end() const { return mElements + mCount; }

private:
    void Destroy()
    {
        Clear();
        free(static_cast<void*>(mElements));
        mElements = nullptr;
        mCapacity = 0;
    }

    void CopyFrom(const IGVector& other)
    {
        if (other.mCount == 0 || !Reserve(other.mCount))
            return;
        for (int i = 0; i < other.mCount; i++)
            new (&mElements[i]) T(other.mElements[i]);
        mCount = other.mCount;
    }

    int IndexOfAddress(const T* p) const
    {
        if (mElements && p >= mElements && p < mElements + mCount)
            return static_cast<int>(p - mElements);
        return -1;
    }

    static void MoveBytes(T* to, const T* from, int n)
    {
        if (n > 0)
            memmove(static_cast<void*>(to), static_cast<const void*>(from), sizeof(T) * static_cast<size_t>(n));
    }
    static void CopyBytes(T* to, const T* from, int n)
    {
        if (n > 0)
            memcpy(static_cast<void*>(to), static_cast<const void*>(from), sizeof(T) * static_cast<size_t>(n));
    }
};
