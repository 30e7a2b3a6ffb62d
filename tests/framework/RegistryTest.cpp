/*
 * Checks how objects are made from class names, given either as a plain string or at the front of
 * a stream. Small creators count their calls or build a class that notes which stream it was
 * loaded from, and the tests read those statics afterwards. No test removes what it registers, so
 * the class count is compared with a value taken at the start of the test rather than with a fixed
 * number.
 */
#include <gtest/gtest.h>
#include <string.h>

#include "engine/render/IGBufferStream.h"
#include "framework/FWClassRegistry.h"
#include "framework/FWScene.h"
#include "particles/PRBaseEmitter.h"
#include "particles/PRRegistry.h"
#include "particles/PRSystem.h"

namespace
{
class StreamedThing : public FWSceneObject
{
public:
    const char* GetClassName() const override { return "StreamedThing"; }
    bool Load(IGStream* stream) override
    {
        sLoadedFrom = stream;
        return stream->Read(&sPayload, 1) == 1;
    }
    // Holds the address of a stream that is local to the test, so it is fit for comparing but not
    // for reading once that test has ended.
    static IGStream* sLoadedFrom;
    static char sPayload;
};
IGStream* StreamedThing::sLoadedFrom = nullptr;
char StreamedThing::sPayload = 0;

FWBaseClass* CreateStreamedThing()
{
    return new StreamedThing();
}

int sFirstCalls = 0;
int sSecondCalls = 0;
FWBaseClass* CreateFirst()
{
    ++sFirstCalls;
    return new FWSceneObject();
}
FWBaseClass* CreateSecond()
{
    ++sSecondCalls;
    return new FWSceneObject();
}

// Writes the length as four bytes, lowest first, then the characters without a terminator. Only
// the two low bytes are filled, so a name must stay below 65536 characters. "Nobody" becomes 6, 0,
// 0, 0 and six letters.
void WriteName(IGBufferStream& stream, const char* name)
{
    unsigned length = (unsigned)strlen(name);
    unsigned char bytes[4] = {(unsigned char)length, (unsigned char)(length >> 8), 0, 0};
    stream.Write(bytes, 4);
    stream.Write(name, (int)length);
}
} // namespace

TEST(Registry, HoldsTheThirteenFrameworkNamesFirstInTableOrder)
{
    const char* expected[] = {
        "FWAnimationImageObject", "FWAnimationTextObject", "FWAnimationScene", "FWPositionAnimator", "FWFrameAnimator",
        "FWRangeAnimator",        "FWScaleAnimator",       "FWAlphaAnimator",  "FWRotateAnimator",   "FWSceneObject",
        "FWImageObject",          "FWTextObject",          "FWScene"};
    // A lower bound, because other tests in the same process may have added names behind the
    // built-in ones.
    ASSERT_GE(FWGetClassCount(), 13);
    for (int i = 0; i < 13; ++i)
    {
        EXPECT_STREQ(FWGetClassDef(i)->name, expected[i]) << i;
        // Each creates an object that answers its own registered name.
        FWBaseClass* object = FWCreateObject(expected[i]);
        ASSERT_NE(object, nullptr) << expected[i];
        EXPECT_STREQ(object->GetClassName(), expected[i]);
        delete object;
    }
}

TEST(Registry, LookupIsExactAndCaseSensitive)
{
    FWBaseClass* scene = FWCreateObject("FWScene");
    EXPECT_NE(dynamic_cast<FWScene*>(scene), nullptr);
    delete scene;
    for (const char* name : {"fwscene", "FWScene ", "FWSce", "", "FWSceneX"})
        EXPECT_EQ(FWCreateObject(name), nullptr) << '"' << name << '"';
    EXPECT_EQ(FWCreateObject(nullptr), nullptr);
    EXPECT_EQ(FWFindClassDef(nullptr), nullptr);
}

TEST(Registry, FirstRegistrationWins)
{
    int count = FWGetClassCount();
    EXPECT_TRUE(FWRegisterClass("RegistryTwice", CreateFirst));
    // A repeated name still reports success although its creator is dropped. The call counters and
    // the class of the created scene reveal which creator was kept.
    EXPECT_TRUE(FWRegisterClass("RegistryTwice", CreateSecond));
    EXPECT_TRUE(FWRegisterClass("FWScene", CreateSecond));
    EXPECT_EQ(FWGetClassCount(), count + 1);
    delete FWCreateObject("RegistryTwice");
    FWBaseClass* scene = FWCreateObject("FWScene");
    EXPECT_NE(dynamic_cast<FWScene*>(scene), nullptr);
    delete scene;
    EXPECT_EQ(sFirstCalls, 1);
    EXPECT_EQ(sSecondCalls, 0);
}

TEST(Registry, CreatesFromAStreamAndLoadsFromTheSameStream)
{
    FWRegisterClass("StreamedThing", CreateStreamedThing);
    IGBufferStream stream;
    WriteName(stream, "StreamedThing");
    // The payload sits at offset 17, after 4 length bytes and 13 letters, so Load reads '!' only
    // if the name was consumed exactly.
    stream.Write("!", 1);
    stream.Seek(0);
    FWBaseClass* object = FWCreateObjectFromStream(&stream);
    ASSERT_NE(dynamic_cast<StreamedThing*>(object), nullptr);
    EXPECT_EQ(StreamedThing::sLoadedFrom, &stream);
    EXPECT_EQ(StreamedThing::sPayload, '!');
    delete object;

    // An unknown name is consumed and yields nothing; a length past the end yields nothing.
    IGBufferStream unknown;
    WriteName(unknown, "Nobody");
    unknown.Seek(0);
    EXPECT_EQ(FWCreateObjectFromStream(&unknown), nullptr);
    // 4 length bytes plus 6 letters.
    EXPECT_EQ(unknown.Tell(), 10);
    IGBufferStream truncated;
    // Announces 200 characters where only two follow.
    unsigned char bytes[6] = {200, 0, 0, 0, 'F', 'W'};
    truncated.Write(bytes, 6);
    truncated.Seek(0);
    EXPECT_EQ(FWCreateObjectFromStream(&truncated), nullptr);

    // Save writes the form the stream loader reads.
    FWScene scene;
    IGBufferStream saved;
    ASSERT_TRUE(scene.Save(&saved));
    saved.Seek(0);
    FWBaseClass* again = FWCreateObjectFromStream(&saved);
    EXPECT_NE(dynamic_cast<FWScene*>(again), nullptr);
    delete again;
}

TEST(Registry, ParticleRegistriesRefuseASecondName)
{
    // Unlike FWRegisterClass, these return false for a taken name. Creating the system afterwards
    // shows that the null creator did not replace the existing one.
    EXPECT_FALSE(PRRegisterParticleSystem("PRCustomParticles", nullptr));
    EXPECT_FALSE(PRRegisterEmitter("PRPointEmitter", nullptr));
    PRSystem* system = PRCreateParticleSystem("PRCustomParticles");
    EXPECT_NE(system, nullptr);
    delete system;
    EXPECT_EQ(PRCreateParticleSystem("prcustomparticles"), nullptr);
    delete PRCreateEmitter("PRRectEmitter");
    EXPECT_EQ(PRCreateEmitter("PRLineEmitter"), nullptr);
}
