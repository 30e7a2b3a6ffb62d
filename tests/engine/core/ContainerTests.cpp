/*
 * Pins down the behaviour that callers of the engine's own containers depend on: how IGVector
 * grows and handles its elements, how IGMap keeps its keys sorted and finds them, and how
 * IGJSONData links its nodes and tracks the kind of value it holds. Several tests read the public
 * fields directly, since capacity and order do not show through the methods alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/IGJSONData.h"
#include "engine/core/IGMap.h"
#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"

namespace
{
// Counts live instances, so a test sees every construction matched by one destruction.
struct Tracked
{
    static int sLive;
    int mValue;
    // The default of -1 marks elements that the vector made itself, for instance when Resize grows
    // it.
    Tracked(int value = -1) : mValue(value) { sLive++; }
    // Copies count as well, because moving to larger storage may build elements anew. Plain
    // assignment changes the value and leaves the count alone.
    Tracked(const Tracked& other) : mValue(other.mValue) { sLive++; }
    ~Tracked() { sLive--; }
};
int Tracked::sLive = 0;

std::vector<int> Values(const IGVector<int, 16>& v)
{
    return std::vector<int>(v.begin(), v.end());
}
} // namespace

TEST(IGVectorTest, CapacityGrowsBySixteen)
{
    IGVector<int, 16> v;
    EXPECT_EQ(0, v.mCapacity);
    EXPECT_EQ(nullptr, v.mElements);
    std::vector<int> capacities;
    for (int i = 0; i < 33; i++)
    {
        v.PushBack(i);
        capacities.push_back(v.mCapacity);
    }
    EXPECT_EQ(16, capacities[0]);
    EXPECT_EQ(16, capacities[15]);
    // Growth is by a fixed step and happens only when full: the 17th element brings 32 and the
    // 33rd brings 48.
    EXPECT_EQ(32, capacities[16]);
    EXPECT_EQ(48, capacities[32]);

    IGVector<int, 16> three;
    for (int i = 0; i < 3; i++)
        three.PushBack(i);
    IGVector<int, 16> copy(three);
    EXPECT_EQ(3, copy.mCapacity) << "a copy holds exactly the count";
    copy.PushBack(3);
    // The step is added to the current capacity, 3 + 16, and not rounded to a multiple of 16.
    EXPECT_EQ(19, copy.mCapacity);
    copy.Reserve(5);
    EXPECT_EQ(19, copy.mCapacity);
    // Resize goes to exactly the size asked for, without the step, and fills the new places with
    // default values.
    copy.Resize(21);
    EXPECT_EQ(21, copy.mCapacity);
    EXPECT_EQ(0, copy[20]);
}

TEST(IGVectorTest, InsertRemoveAndAliasing)
{
    IGVector<int, 16> v;
    v.InsertAt(0, 2);
    // An index past the end appends and a negative one is ignored. The steps give {2}, {2, 4}, {2,
    // 3, 4}, {1, 2, 3, 4}, and the 99 is dropped.
    v.InsertAt(5, 4);
    v.InsertAt(1, 3);
    v.InsertAt(0, 1);
    v.InsertAt(-1, 99);
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4}), Values(v));
    // Remove answers with the index it was given. After the last element goes, that equals the new
    // count, so a loop continuing from it ends.
    EXPECT_EQ(1, v.Remove(1));
    EXPECT_EQ(std::vector<int>({1, 3, 4}), Values(v));
    EXPECT_EQ(2, v.Remove(2));
    EXPECT_EQ(2, v.Count());
    IGVector<int, 16> none;
    EXPECT_EQ(0, none.Remove(0));
    EXPECT_EQ(0, none.Count());

    // Pushing an element of the vector itself while it grows must copy the old value.
    IGVector<IGString, 16> s;
    for (int i = 0; i < 16; i++)
        s.PushBack(IGString::FromInt(i));
    s.PushBack(s[3]);
    // There is room left here, 17 of 32, so the risk is the shift: moving elements up changes what
    // the reference to s[16] points at unless the value is copied first.
    s.InsertAt(0, s[16]);
    EXPECT_STREQ("3", s[17].CStr());
    EXPECT_STREQ("3", s[0].CStr());
    EXPECT_STREQ("0", s[1].CStr());
}

TEST(IGVectorTest, ElementsAreConstructedAndDestroyedOnce)
{
    ASSERT_EQ(0, Tracked::sLive);
    {
        IGVector<Tracked, 16> v;
        for (int i = 0; i < 20; i++)
            v.PushBack(Tracked(i));
        v.InsertAt(3, Tracked(100));
        v.Remove(0);
        v.Resize(10);
        // 20 pushed, one inserted and one removed leave 20, of which Resize has to destroy ten.
        EXPECT_EQ(10, Tracked::sLive);
        v.Resize(12);
        EXPECT_EQ(-1, v[11].mValue);
        // The 100 went in at index 3 and moved to 2 when the first element was removed.
        EXPECT_EQ(100, v[2].mValue);
        IGVector<Tracked, 16> copy;
        copy = v;
        // Twelve in each vector. Clearing one must leave the copy's twelve alone.
        EXPECT_EQ(24, Tracked::sLive);
        v.Clear();
        EXPECT_EQ(12, Tracked::sLive);
    }
    EXPECT_EQ(0, Tracked::sLive);
}

TEST(IGMapTest, FindByHalving)
{
    IGMap<int, int> m;
    int position = -1;
    EXPECT_FALSE(m.Find(7, &position));
    EXPECT_EQ(0, position);
    m.Insert(20, 2);
    m.Insert(30, 3);
    m.Insert(10, 1);
    // On a miss the position is where the key would have to go to keep the order: with 10, 20 and
    // 30 stored, 25 belongs at 2 and 35 at 3, one past the end.
    struct Case
    {
        int key;
        bool found;
        int position;
    } cases[] = {{20, true, 1}, {25, false, 2}, {5, false, 0}, {35, false, 3}, {10, true, 0}, {30, true, 2}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.found, m.Find(c.key, &position)) << c.key;
        EXPECT_EQ(c.position, position) << c.key;
    }
}

TEST(IGMapTest, FirstValueWinsAndIndexInserts)
{
    IGMap<IGString, int> m;
    m.Insert(IGString("b"), 1);
    m.Insert(IGString("b"), 2);
    EXPECT_EQ(1, m[IGString("b")]);
    // Indexing a missing key inserts it with a zero value, so merely reading this way makes the
    // map larger. FindValue answers null instead.
    EXPECT_EQ(0, m[IGString("a")]);
    m[IGString("c")] = 5;
    ASSERT_EQ(3, m.Count());
    EXPECT_STREQ("a", m.mPairs[0].first.CStr());
    EXPECT_STREQ("b", m.mPairs[1].first.CStr());
    EXPECT_STREQ("c", m.mPairs[2].first.CStr());
    ASSERT_NE(nullptr, m.FindValue(IGString("c")));
    EXPECT_EQ(5, *m.FindValue(IGString("c")));
    EXPECT_EQ(nullptr, m.FindValue(IGString("d")));
}

TEST(IGJSONDataTest, FindChildAndSiblings)
{
    IGJSONData* root = new IGJSONData("global-tops");
    IGJSONData* first = new IGJSONData("player", "ann");
    IGJSONData* other = new IGJSONData("count", 2);
    IGJSONData* second = new IGJSONData("player", "bob");
    root->AddChild(first);
    // A child without a key stands among the others, so the searches by name have to step over it.
    root->AddChild(new IGJSONData(nullptr));
    root->AddChild(other);
    root->AddChild(second);
    EXPECT_EQ(root, second->mParent);
    EXPECT_EQ(first, root->FindChild("player"));
    EXPECT_EQ(second, first->FindNextSibling("player"));
    EXPECT_EQ(nullptr, second->FindNextSibling("player"));
    EXPECT_EQ(nullptr, root->FindNextSibling("player"));
    EXPECT_EQ(nullptr, root->FindChild("missing"));
    EXPECT_EQ(nullptr, root->FindChild(""));
    EXPECT_EQ(2, other->GetInt());
    delete root;
}

TEST(IGJSONDataTest, ValueKinds)
{
    IGJSONData node("n", 7);
    EXPECT_EQ(kJSONTypeInt, node.mType);
    node.SetString("text");
    EXPECT_EQ(kJSONTypeString, node.mType);
    EXPECT_STREQ("text", node.GetString());
    // A null string still leaves the node typed as a string, so the type alone does not promise
    // readable text. ClearValue is what resets the type.
    node.SetString(nullptr);
    EXPECT_EQ(kJSONTypeString, node.mType);
    EXPECT_EQ(nullptr, node.mString);
    node.ClearValue();
    EXPECT_EQ(kJSONTypeNone, node.mType);
    node.SetKey(nullptr);
    EXPECT_EQ(nullptr, node.mKey);
    IGJSONData none("internet");
    EXPECT_EQ(kJSONTypeNone, none.mType);
    EXPECT_STREQ("internet", none.mKey);
}
