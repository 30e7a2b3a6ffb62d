/*
 * Follows particle effects through loading by name, running, release into the manager's cache and
 * reuse, first directly and then through a scene node. GetEffect hands out a released effect of
 * that name if the cache holds one and otherwise loads the file; ReleaseEffect detaches the effect
 * from its parent and caches it, or destroys it when its file opts out of caching. A cached effect
 * keeps its address, so the tests compare pointers and still read it after release. The tests that
 * use hint_effect.xml need the assets folder below the working folder.
 */
#include <gtest/gtest.h>
#include <memory>

#include "FrameworkTestSupport.h"
#include "engine/render/RecordingGL.h"
#include "framework/FWImageObject.h"
#include "framework/FWScene.h"
#include "particles/PREffect.h"
#include "particles/PRSystem.h"

namespace
{
// A new fixture is built for each test, so mCache starts empty and the exact counts below hold.
class EffectTest : public ::testing::Test
{
protected:
    EffectTest() : mServices(RecordingGL()) {}
    TestServices mServices;
};
} // namespace

TEST_F(EffectTest, TheHintEffectLoadsItsSystemsAndFollowsItsParent)
{
    PREffect* effect = mServices.mEffects.GetEffect("hint_effect.xml");
    ASSERT_NE(effect, nullptr) << "are the generated assets there?";
    ASSERT_EQ(effect->mSystems.Count(), 2);
    for (PRSystem* system : effect->mSystems)
    {
        EXPECT_EQ(system->mLinkType, kPRLinkFull) << system->mName.CStr();
        EXPECT_NE(system->mTexture, nullptr) << system->mName.CStr();
        EXPECT_EQ(system->mState, kPRStateNotStarted) << "loading starts nothing";
        EXPECT_EQ(system->mBlendMode, 2);
    }
    EXPECT_STREQ(effect->mName.CStr(), "hint_effect.xml");
    // Without Restart the systems would stay in kPRStateNotStarted and the updates would emit
    // nothing. Sixty updates of 16 ms make 0.96 seconds.
    effect->Restart();
    for (int i = 0; i < 60; ++i)
        effect->Update(16);
    EXPECT_GT(effect->mSystems[1]->mLiveCount, 10);
    mServices.mEffects.ReleaseEffect(effect);
}

TEST_F(EffectTest, ReleasedEffectsAreHandedBackInReleaseOrder)
{
    // Nothing has been released yet, so two requests for one name must give two separate effects.
    PREffect* first = mServices.mEffects.GetEffect("hint_effect.xml");
    PREffect* second = mServices.mEffects.GetEffect("hint_effect.xml");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    FWSceneObject parent;
    // The parent is a local object. Release has to clear the systems' mParent, or a cached effect
    // would keep pointing at it after the test.
    second->SetParent(&parent);
    mServices.mEffects.ReleaseEffect(second);
    mServices.mEffects.ReleaseEffect(first);
    EXPECT_EQ(mServices.mEffects.mCache.Count(), 2);
    EXPECT_EQ(second->mSystems[0]->mParent, nullptr);
    // The cache works first in, first out: second was released before first, so it is handed out
    // first.
    EXPECT_EQ(mServices.mEffects.GetEffect("hint_effect.xml"), second);
    EXPECT_EQ(mServices.mEffects.GetEffect("hint_effect.xml"), first);
    EXPECT_EQ(mServices.mEffects.GetEffect("no_such_effect.xml"), nullptr);
    mServices.mEffects.ReleaseEffect(first);
    mServices.mEffects.ReleaseEffect(second);
    mServices.mEffects.ReleaseEffect(nullptr);
}

TEST_F(EffectTest, UncachedEffectsAreDestroyedAndMissingSystemsSkipped)
{
    // Names inside an effect file are relative to the manager's folder.
    auto name = [](const std::string& path) { return path.substr(std::string("test-framework/").size()); };
    // The missing texture list does not stop this system from loading; it is counted among the two
    // below.
    std::string one = name(WriteTestFile("one.xml", "<particles type='PRCustomParticles' count='4'>"
                                                    "<texture file='test-framework/missing_list.xml'/></particles>"));
    std::string strange = name(WriteTestFile("strange.xml", "<particles type='PRStrangeParticles' count='4'/>"));
    // Four systems are named, but gone.xml does not exist and the strange one has an unknown type.
    // The two mentions of the first file remain, giving mSystems a count of 2.
    std::string uncached = name(
        WriteTestFile("uncached.xml", "<effect need_cache_in_manager='0'><emitter type='PRRectEmitter' rect='0,0,9,9'/>"
                                      "<effect name='" +
                                          one + "'/><effect name='gone.xml'/><effect name='" + strange +
                                          "'/>"
                                          "<effect name='" +
                                          one + "'/></effect>"));
    // A separate manager is needed because its folder differs from the one in mServices; the
    // texture manager is shared and outlives it.
    PREffectManager manager;
    manager.SetTextureManager(&mServices.mTextures);
    manager.SetFolder("test-framework/");
    PREffect* effect = manager.GetEffect(uncached.c_str());
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->mCacheFlag);
    EXPECT_NE(effect->mSharedEmitter, nullptr);
    ASSERT_EQ(effect->mSystems.Count(), 2);
    EXPECT_STREQ(effect->mSystems[0]->mName.CStr(), one.c_str());
    // need_cache_in_manager='0' makes release destroy the effect, so the pointer is dead from here
    // on and the next GetEffect has to load the file again.
    manager.ReleaseEffect(effect);
    EXPECT_EQ(manager.mCache.Count(), 0);
    effect = manager.GetEffect(uncached.c_str());
    ASSERT_NE(effect, nullptr);
    manager.ReleaseEffect(effect);
}

TEST_F(EffectTest, ANodeTakesRestartsAndReleasesItsEffect)
{
    FWSceneContext context = mServices.Context();
    std::unique_ptr<FWScene> scene(LoadSceneText("effect.sxm",
                                                 "<scene><objects><object type='FWImageObject'/>"
                                                 "</objects></scene>",
                                                 context));
    FWSceneObject* node = scene->mChildren[0];
    // SetEffect does three things at once: it takes the effect, links its systems to the node and
    // starts them, so no Restart call is needed.
    node->SetEffect("hint_effect.xml");
    ASSERT_NE(node->mEffect, nullptr);
    EXPECT_EQ(node->mEffect->mSystems[0]->mParent, node);
    EXPECT_EQ(node->mEffect->mSystems[0]->mState, kPRStateEmitting);
    scene->Update(500);
    EXPECT_GT(node->mEffect->mSystems[1]->mLiveCount, 0);

    // An empty name gives the effect back to the manager and leaves the node without one.
    node->SetEffect("");
    EXPECT_EQ(node->mEffect, nullptr);
    EXPECT_EQ(mServices.mEffects.mCache.Count(), 1);
    node->SetEffect("hint_effect.xml");
    EXPECT_EQ(mServices.mEffects.mCache.Count(), 0);
    EXPECT_EQ(node->mEffect->mSystems[1]->mLiveCount, 0) << "taken effects are restarted";
    // Destroying the scene also returns the node's effect to the cache, so the manager must still
    // be alive at this point.
    scene.reset();
    EXPECT_EQ(mServices.mEffects.mCache.Count(), 1);
}
