/*
 * Runs particle systems built from small XML snippets and checks emission, ageing, states,
 * vertices, pools and animation. Make loads a system, Restart arms it, Run advances it in 16 ms
 * steps, and the results are read from the particle pool or from the calls and vertex pointer that
 * the recording GL keeps after Draw. Most snippets use ranges with equal ends, which leaves
 * nothing to chance; the others rely on the seed set in the fixture. XML lifetimes are in seconds,
 * while Update takes milliseconds.
 */
#include <gtest/gtest.h>
#include <math.h>
#include <memory>
#include <set>

#include "FrameworkTestSupport.h"
#include "engine/core/IGRandom.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "engine/render/IGTexture.h"
#include "engine/render/RecordingGL.h"
#include "framework/FWSceneObject.h"
#include "particles/PRCustomParticles.h"
#include "particles/PRPointEmitter.h"
#include "particles/PRRectEmitter.h"

namespace
{
// One texture list (no image behind it): frame 0 is 20 x 10 with its pivot at (10, 5).
const char* kTextureList =
    "<texture_list><textures><texture id='77' count='2' w='64' h='32' file='test-framework/none.png'/></textures>"
    "<images><image x='0' y='0' w='20' h='10' px='10' py='5'/><image x='20' y='0' w='8' h='8' px='4' py='4'/>"
    "</images></texture_list>";

// Each test gets new services, its own copy of the texture list and the same random seed, so
// random picks repeat from run to run.
class ParticleTest : public ::testing::Test
{
protected:
    ParticleTest() : mServices(RecordingGL())
    {
        mTexturePath = WriteTestFile("particles_texture.xml", kTextureList);
        IGSeedRandom(12345);
    }
    // Runs after the test's local systems are gone and before mServices is destroyed, so a texture
    // that a system failed to give back shows up here as a count above 0.
    ~ParticleTest() override { EXPECT_EQ(mServices.mTextures.GetTextureCount(), mTexturesBefore); }

    // A system from its root attributes and children; the texture list is added unless texture is given.
    std::unique_ptr<PRCustomParticles> Make(const std::string& attributes, const std::string& children,
                                            const std::string& texture = "")
    {
        std::string file = texture.empty() ? mTexturePath : texture;
        std::string xml = "<particles type='PRCustomParticles' " + attributes + "><texture file='" + file + "'/>" +
                          children + "</particles>";
        OSXMLDocument document;
        EXPECT_TRUE(document.Parse(xml.c_str()));
        std::unique_ptr<PRCustomParticles> system(new PRCustomParticles());
        // Has to be set before Load, which already resolves the texture element. The document is
        // destroyed when Make returns, so whatever the system keeps must be its own.
        system->mTextureManager = &mServices.mTextures;
        system->Load(document.GetRootElement());
        return system;
    }
    static void Run(PRSystem* system, int updates, float ms = 16)
    {
        for (int i = 0; i < updates; ++i)
            system->Update(ms);
    }
    // Collects pointers into the system's own pool, not copies. They stay useful across updates as
    // long as the particle lives; afterwards its slot may serve another one.
    static std::vector<PRParticle*> Live(PRSystem* system)
    {
        std::vector<PRParticle*> live;
        for (int i = 0; i < system->mPoolCapacity; ++i)
            if (system->mPool[i].alive)
                live.push_back(&system->mPool[i]);
        return live;
    }
    const IGVertex* Vertices() { return static_cast<const IGVertex*>(LastVertexPointer()); }
    // The recorder writes calls as text, and the count is the second argument of glDrawElements,
    // hence the number after the first comma. The first match wins, so callers clear the log
    // before drawing. Without a draw call the result is -1.
    int DrawnIndexCount()
    {
        for (const std::string& call : GLCalls())
            if (call.rfind("DrawElements(", 0) == 0)
                return atoi(call.c_str() + call.find(',') + 1);
        return -1;
    }

    TestServices mServices;
    std::string mTexturePath;
    int mTexturesBefore = 0;
};

// Equal ends fix each value, and a life of 10 seconds outlasts the short runs below, so no
// particle dies unexpectedly.
const char* kFixed = "<init_params><life range='10,10'/><scale range='1,1'/><frame range='0,0'/></init_params>";
} // namespace

TEST_F(ParticleTest, TheFirstParticleOfRateTenComesInTheSeventhUpdateAndTheRestCarriesOver)
{
    auto system = Make("birthrate='10' count='4'", kFixed);
    system->Restart();
    // Rate 10 means one particle per 100 ms. Six updates reach 96 ms, the seventh 112 ms; one
    // particle takes 100 ms and the remaining 0.012 s stays in mEmissionTime.
    Run(system.get(), 6);
    EXPECT_EQ(system->mLiveCount, 0);
    Run(system.get(), 1);
    EXPECT_EQ(system->mLiveCount, 1);
    EXPECT_NEAR(system->mEmissionTime, 0.012f, 1e-5);
}

TEST_F(ParticleTest, StatesFromRestartToFinished)
{
    // Never restarted: nothing moves.
    auto idle = Make("birthrate='100' count='4'", kFixed);
    Run(idle.get(), 5);
    EXPECT_EQ(idle->mState, kPRStateNotStarted);
    EXPECT_EQ(idle->mLiveCount, 0);

    // Infinite emission until stopped, then the live particles die out.
    auto endless = Make("birthrate='100' count='8' lifetime='infinite'",
                        "<init_params><life range='0.1,0.1'/><frame range='0,0'/></init_params>");
    endless->Restart();
    Run(endless.get(), 50);
    EXPECT_EQ(endless->mState, kPRStateEmitting);
    EXPECT_GT(endless->mLiveCount, 0);
    endless->StopEmission();
    EXPECT_EQ(endless->mState, kPRStateStopping);
    // Three updates make 48 ms, less than the 100 ms life, so some particles are still alive.
    // After ten more, 208 ms have passed since the stop and even the youngest is dead, which turns
    // Stopping into Finished.
    Run(endless.get(), 3);
    EXPECT_EQ(endless->mState, kPRStateStopping);
    Run(endless.get(), 10);
    EXPECT_EQ(endless->mState, kPRStateFinished);
    EXPECT_EQ(endless->mLiveCount, 0);

    // Not emitting until resumed: nothing ages either.
    auto frozen = Make("birthrate='100' count='8' emission='false'", kFixed);
    frozen->Restart();
    EXPECT_EQ(frozen->mState, kPRStateNotEmitting);
    Run(frozen.get(), 10);
    EXPECT_EQ(frozen->mLiveCount, 0);
    EXPECT_FLOAT_EQ(frozen->mElapsed, 0);
    frozen->Resume();
    // 16 ms at rate 100 is 1.6 particles: one is born and the rest carries over.
    Run(frozen.get(), 1);
    EXPECT_EQ(frozen->mLiveCount, 1);

    // A limit of five: five particles, stopping at the next update, finished when they die.
    auto limited = Make("birthrate='1000' count='10' emitted='5'",
                        "<init_params><life range='0.05,0.05'/><frame range='0,0'/></init_params>");
    limited->Restart();
    // 16 ms at rate 1000 would give 16 particles, but the limit of 5 is reached before the pool
    // size of 10. The state is still Emitting because the limit is noticed in the following
    // update.
    Run(limited.get(), 1);
    EXPECT_EQ(limited->mEmittedCount, 5);
    EXPECT_EQ(limited->mState, kPRStateEmitting);
    Run(limited.get(), 1);
    EXPECT_EQ(limited->mState, kPRStateStopping);
    // A particle does not age in the update that creates it. These are updates three to five,
    // which bring the age to 32, 48 and 64 ms, past the life of 50 ms.
    Run(limited.get(), 3);
    EXPECT_EQ(limited->mState, kPRStateFinished);

    // A particle whose age reaches its life dies in that update.
    auto brief =
        Make("birthrate='1000' count='1' emitted='1'", "<init_params><life range='0.016,0.016'/></init_params>");
    // The limit of one matters: without it the second update could refill the freed slot and hide
    // the death.
    brief->Restart();
    Run(brief.get(), 1);
    EXPECT_EQ(brief->mLiveCount, 1);
    Run(brief.get(), 1);
    EXPECT_EQ(brief->mLiveCount, 0);
}

TEST_F(ParticleTest, VerticesFollowTheFrameCornersScaledRotatedAndMoved)
{
    // The frame reaches 10 and 5 from its pivot, doubled by the scale to 20 and 10. The centre is
    // the system position plus the emitter point, 100+5 and 200+6. Corner 1 is thus 105+20, 206+10
    // = 125, 216. After the quarter turn its offset 20, 10 becomes 10, -20, giving 115, 186.
    struct Case
    {
        const char* angle;
        float expected[4][2]; // corners 1, 0, 3, 2
    } cases[] = {
        {"0,0", {{125, 216}, {85, 216}, {125, 196}, {85, 196}}},
        // A quarter turn: x' = y, y' = -x.
        {"1.5707964,1.5707964", {{115, 186}, {115, 226}, {95, 186}, {95, 226}}},
    };
    for (const Case& c : cases)
    {
        auto system = Make("birthrate='1000' count='1'",
                           std::string("<emitter type='PRPointEmitter' pos='5,6'/><init_params><life range='5,5'/>"
                                       "<scale range='2,2'/><color range='10,20,30,40,10,20,30,40'/>"
                                       "<frame range='0,0'/><rotate range='") +
                               c.angle + "'/></init_params>");
        system->SetPosition(100, 200);
        system->Restart();
        Run(system.get(), 1);
        // Drops calls from earlier draws, which DrawnIndexCount would otherwise find first.
        ClearGLCalls();
        system->Draw(&mServices.mGraphics);
        ASSERT_EQ(DrawnIndexCount(), 6) << c.angle;
        const IGVertex* v = Vertices();
        const IGImage* frame = system->mTexture->GetFrame(0);
        // Vertices are written in this corner order, while mTexCoords is stored by corner as u, v
        // pairs: vertex 0 takes corner 1 and so entries 2 and 3.
        const int corners[4] = {1, 0, 3, 2};
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_NEAR(v[k].x, c.expected[k][0], 1e-3) << c.angle << " vertex " << k;
            EXPECT_NEAR(v[k].y, c.expected[k][1], 1e-3) << c.angle << " vertex " << k;
            EXPECT_EQ(v[k].z, 0.0f);
            EXPECT_FLOAT_EQ(v[k].u, frame->mTexCoords[2 * corners[k]]);
            EXPECT_FLOAT_EQ(v[k].v, frame->mTexCoords[2 * corners[k] + 1]);
            EXPECT_EQ(v[k].r, 10);
            EXPECT_EQ(v[k].a, 40);
        }
        // The particle stores its sine and cosine beside the angle, so the three must stay in
        // step.
        PRParticle* p = Live(system.get())[0];
        EXPECT_FLOAT_EQ(p->cosine, cosf(p->angle));
        EXPECT_FLOAT_EQ(p->sine, sinf(p->angle));
    }
}

TEST_F(ParticleTest, LinkTypesDecideTheMatrixAndTheStartPoint)
{
    // Elements 12 and 13 hold the translation of a column-major 4x4 matrix. The parent is declared
    // before the systems that point to it and so outlives them.
    FWSceneObject parent;
    parent.mQuad.mMatrix[12] = 300;
    parent.mQuad.mMatrix[13] = 40;
    const std::string children = "<emitter type='PRPointEmitter' pos='5,6'/>" + std::string(kFixed);

    auto none = Make("birthrate='1000' count='1'", children);
    none->mParent = &parent;
    auto emitter = Make("birthrate='1000' count='1' link_type='emitter'", children);
    emitter->mParent = &parent;
    auto full = Make("birthrate='1000' count='1' link_type='full'", children);
    full->mParent = &parent;
    for (PRSystem* system : {none.get(), emitter.get(), full.get()})
    {
        system->Restart();
        Run(system, 1);
    }
    // Without a link the parent is ignored. An emitter link adds the parent's offset at birth,
    // 5+300 and 6+40. A full link keeps the local 5 and lets the parent's matrix move the particle
    // when drawing.
    EXPECT_FLOAT_EQ(Live(none.get())[0]->x, 5);
    EXPECT_FLOAT_EQ(Live(emitter.get())[0]->x, 305);
    EXPECT_FLOAT_EQ(Live(emitter.get())[0]->y, 46);
    EXPECT_FLOAT_EQ(Live(full.get())[0]->x, 5);

    auto loadsIdentity = [&](PRSystem* system)
    {
        ClearGLCalls();
        system->Draw(&mServices.mGraphics);
        for (const std::string& call : GLCalls())
            if (call == "LoadIdentity")
                return true;
        return false;
    };
    EXPECT_TRUE(loadsIdentity(none.get()));
    EXPECT_TRUE(loadsIdentity(emitter.get()));
    // Must be the last of the three draws, because LastLoadedMatrix below reports the matrix
    // loaded most recently.
    EXPECT_FALSE(loadsIdentity(full.get()));
    EXPECT_FLOAT_EQ(LastLoadedMatrix()[12], 300);
    EXPECT_FLOAT_EQ(LastLoadedMatrix()[13], 40);
    // Full link without a parent draws in design space.
    full->mParent = nullptr;
    EXPECT_TRUE(loadsIdentity(full.get()));
}

TEST_F(ParticleTest, PoolsAreClampedToWhatSixteenBitIndicesAddress)
{
    // A quad takes four vertices and a 16-bit index reaches 65536 of them, so one draw can address
    // at most 16384 particles. The huge count is cut to kMaxParticles when loading, before it can
    // size a pool.
    auto huge = Make("birthrate='10000000' count='2000000000'", kFixed);
    EXPECT_EQ(huge->mPoolSize, PRSystem::kMaxParticles);
    huge->Restart();
    // 16 ms at this rate makes 160000 particles due, more than the pool can hold, so one update
    // fills it.
    Run(huge.get(), 1);
    EXPECT_EQ(huge->mLiveCount, PRSystem::kMaxParticles);
    ClearGLCalls();
    huge->Draw(&mServices.mGraphics);
    EXPECT_EQ(DrawnIndexCount(), 6 * PRSystem::kMaxParticles);
    auto negative = Make("count='-5'", kFixed);
    EXPECT_EQ(negative->mPoolSize, 0);
}

TEST_F(ParticleTest, SharedBuffersServeTheLargestLivePoolAndGoWithTheLastSystem)
{
    {
        auto small = Make("birthrate='100000' count='100'", kFixed);
        {
            // The larger system dies at the end of this block while the small one lives on; the
            // shared buffers must survive that and still fit 100 particles.
            auto large = Make("birthrate='100000' count='500'", kFixed);
            EXPECT_GE(PRSystem::GetSharedBufferCapacity(), 500);
        }
        small->Restart();
        Run(small.get(), 1);
        ClearGLCalls();
        small->Draw(&mServices.mGraphics);
        EXPECT_EQ(DrawnIndexCount(), 600);
        const IGVertex* v = Vertices();
        // 4 * 99 is the first vertex of the hundredth quad. Its first two vertices are the right
        // and left corners, 20 apart at scale 1.
        EXPECT_FLOAT_EQ(v[4 * 99].x - v[4 * 99 + 1].x, 20); // the last particle's quad is written
    }
    EXPECT_EQ(PRSystem::GetSharedBufferCapacity(), 0);
    // With the buffers gone, a new system must be able to create them again: 10 particles need 60
    // indices.
    auto again = Make("birthrate='100000' count='10'", kFixed);
    again->Restart();
    Run(again.get(), 1);
    ClearGLCalls();
    again->Draw(&mServices.mGraphics);
    EXPECT_EQ(DrawnIndexCount(), 60);
}

TEST_F(ParticleTest, ASystemWhoseTextureListFailsDrawsNothing)
{
    auto system = Make("birthrate='1000' count='4'", kFixed, "test-framework/no_such_list.xml");
    EXPECT_EQ(system->mTexture, nullptr);
    EXPECT_EQ(system->mPoolSize, 4) << "the rest of the file is still read";
    // Updating must work without a texture too; just the drawing is skipped.
    system->Restart();
    Run(system.get(), 1);
    ClearGLCalls();
    system->Draw(&mServices.mGraphics);
    EXPECT_TRUE(GLCalls().empty());
}

TEST_F(ParticleTest, Emitters)
{
    OSXMLDocument document;
    // The second element mixes commas, spaces and a line break and ends in a lone 4, which has no
    // partner and is dropped. The siblings are loaded in file order below, so the order here
    // decides which emitter gets which text.
    ASSERT_TRUE(document.Parse("<emitters><emitter/><emitter pos='1,1 2,2\n3,3 4'/><emitter random='1' pos='1,1,2,2'/>"
                               "<emitter rect='0,0,100,50'/></emitters>"));
    OSXMLElement* element = document.GetRootElement()->FirstChildElement("emitter");
    PRPointEmitter empty, inTurn, random;
    empty.Load(element);
    element = element->NextSiblingElement("emitter");
    inTurn.Load(element);
    element = element->NextSiblingElement("emitter");
    random.Load(element);
    PRRectEmitter rect;
    rect.Load(element->NextSiblingElement("emitter"));

    // With no points of its own, the emitter returns mX, mY.
    empty.mX = 7;
    empty.mY = 8;
    IGVec2f point = empty.GetEmitPoint();
    EXPECT_FLOAT_EQ(point.x, 7);
    EXPECT_FLOAT_EQ(point.y, 8);

    ASSERT_EQ(inTurn.mPoints.Count(), 3);
    std::vector<float> xs;
    // The fourth call wraps round to the first point.
    for (int i = 0; i < 4; ++i)
        xs.push_back(inTurn.GetEmitPoint().x);
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 1}));

    std::set<float> picked;
    // Fifty picks from two points make it practically certain that both turn up.
    for (int i = 0; i < 50; ++i)
        picked.insert(random.GetEmitPoint().x);
    EXPECT_EQ(picked, (std::set<float>{1, 2}));

    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // The lower limits on the maxima show that the points spread over the rectangle and do not
    // cluster near its origin.
    for (int i = 0; i < 500; ++i)
    {
        IGVec2f p = rect.GetEmitPoint();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_GE(minX, 0);
    EXPECT_LE(maxX, 100);
    EXPECT_GT(maxX, 90);
    EXPECT_GE(minY, 0);
    EXPECT_LE(maxY, 50);
    EXPECT_GT(maxY, 45);
}

TEST_F(ParticleTest, ColourRangeIsOneLineAndDampingIsPerUpdate)
{
    auto system = Make("birthrate='100000' count='200'",
                       "<init_params><life range='5,5'/><color range='255,0,0,255 0,0,255,255'/>"
                       "<velocity kind='minmax' min='10,0' max='10,0'/><velocity_dempf range='0.9,0.9'/>"
                       "<frame range='0,0'/></init_params>");
    system->Restart();
    Run(system.get(), 1);
    std::vector<PRParticle*> live = Live(system.get());
    ASSERT_EQ(live.size(), 200u);
    // One random factor serves all channels, so red and blue add up to 255, give or take rounding.
    // This flag shows that values between the two end colours occur, not just the ends.
    bool mixed = false;
    for (PRParticle* p : live)
    {
        EXPECT_NEAR(p->r + p->b, 255, 1);
        EXPECT_EQ(p->g, 0);
        mixed |= p->r > 20 && p->b > 20;
    }
    EXPECT_TRUE(mixed);
    // The two updates differ in length, yet each multiplies the velocity by 0.9 once: 10 to 9 to
    // 8.1. Damping by elapsed time would give another result.
    system->Update(16);
    system->Update(100);
    EXPECT_NEAR(live[0]->velocityX, 8.1f, 1e-4);
}

TEST_F(ParticleTest, FrameRangesAndTheFrameAnimation)
{
    // Both ends of a range are included, and a reversed one such as 5,2 gives its first number. An
    // animation window starts at sf and holds cf frames: 3 and 2 allow 3 and 4, and a start frame
    // outside is pulled in. A float holds whole numbers exactly up to 1 << 24, hence that bound.
    // With no range at all the frame is 1.
    struct Case
    {
        const char* children;
        std::set<int> frames;
    } cases[] = {
        {"<init_params><life range='5,5'/><frame range='2,4'/></init_params>", {2, 3, 4}},
        {"<init_params><life range='5,5'/><frame range='2,4'/></init_params>"
         "<anim_params><frame_amin sf='3' cf='2' fps='0'/></anim_params>",
         {3, 4}},
        {"<init_params><life range='5,5'/><frame range='5,2'/></init_params>", {5}},
        // Start and count out of range are clamped where a float still holds every frame number.
        {"<init_params><life range='5,5'/><frame range='2,4'/></init_params>"
         "<anim_params><frame_amin sf='2147483647' cf='2147483647' fps='0'/></anim_params>",
         {1 << 24}},
        {"<init_params><life range='5,5'/><frame range='2,4'/></init_params>"
         "<anim_params><frame_amin sf='-2147483648' cf='1' fps='0'/></anim_params>",
         {-(1 << 24)}},
        {"<init_params><life range='5,5'/></init_params>", {1}},
    };
    for (const Case& c : cases)
    {
        auto system = Make("birthrate='100000' count='100'", c.children);
        system->Restart();
        Run(system.get(), 1);
        std::set<int> frames;
        for (PRParticle* p : Live(system.get()))
            frames.insert((int)p->frame);
        EXPECT_EQ(frames, c.frames) << c.children;
    }

    auto animated =
        Make("birthrate='1000' count='1'", "<init_params><life range='5,5'/><frame range='3,3'/></init_params>"
                                           "<anim_params><frame_amin sf='3' cf='2' fps='10'/></anim_params>");
    animated->Restart();
    // At 10 frames per second an update of 100 ms advances one frame, and after 4 the window wraps
    // back to 3. The frame is recorded before each update, so the list starts with the initial
    // one.
    Run(animated.get(), 1);
    PRParticle* p = Live(animated.get())[0];
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i)
    {
        frames.push_back((int)p->frame);
        animated->Update(100);
    }
    EXPECT_EQ(frames, (std::vector<int>{3, 4, 3, 4}));
}

TEST_F(ParticleTest, ScaleGraphShrinksLinearlyAndGraphCountsAreBounded)
{
    // The scale keys fall from 1 to 0 over 0 to 100 percent of a one-second life, so ages of 500
    // and 750 ms give 0.5 and 0.25. The colour graph claims a billion points but lists two; the
    // count is capped at kMaxGraphPoints.
    auto system = Make("birthrate='1000' count='1'",
                       "<init_params><life range='1,1'/><scale range='1,1'/><frame range='0,0'/></init_params>"
                       "<anim_params><scale_graph count='2' life_pr='0,100' keys='1,0'/>"
                       "<color_graph count='1000000000' life_pr='0,100' keys='0,0,0,0 255,255,255,255'/>"
                       "</anim_params>");
    EXPECT_EQ(system->mColorGraphCount, PRCustomParticles::kMaxGraphPoints);
    system->Restart();
    Run(system.get(), 1);
    PRParticle* p = Live(system.get())[0];
    system->Update(500);
    EXPECT_NEAR(p->scale, 0.5f, 1e-3);
    system->Update(250);
    EXPECT_NEAR(p->scale, 0.25f, 1e-3);
}
