/*
 * Supplies the framework tests with registered classes, files on disk, textures built in memory
 * and the services a scene needs. LoadSceneText writes its XML through WriteTestFile and passes
 * the path and a context to FWLoadScene. TestServices::Context fills such a context with pointers
 * to its own members, so the TestServices object must outlive its use.
 */
#include "FrameworkTestSupport.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>

#include "engine/render/IGTexture.h"
#include "framework/FWClassRegistry.h"
#include "framework/FWScene.h"

namespace
{
// Googletest runs SetUp before the first test and deletes the environment itself, so the object
// made with new below needs no owner here.
class RegisterClasses : public ::testing::Environment
{
public:
    void SetUp() override { FWRegisterFrameworkClasses(); }
};

::testing::Environment* const sRegister = ::testing::AddGlobalTestEnvironment(new RegisterClasses);
} // namespace

std::string WriteTestFile(const std::string& name, const std::string& text)
{
    // The result is ignored because the folder usually exists already.
    mkdir("test-framework", 0755);
    // ctest runs the cases as parallel processes: each case writes its own files.
    std::string prefix;
    // Null when no test is running; the name then gets no prefix.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test)
        prefix = std::string(test->test_suite_name()) + "." + test->name() + ".";
    std::string path = "test-framework/" + prefix + name;
    FILE* file = fopen(path.c_str(), "wb");
    if (file)
    {
        fwrite(text.data(), 1, text.size(), file);
        fclose(file);
    }
    return path;
}

IGTexture* AddTestTexture(IGTextureManager& textures, int atlasId, int width, int height,
                          const std::vector<std::pair<int, int>>& frameSizes)
{
    IGTexture* texture = new IGTexture();
    texture->mAtlasId = atlasId;
    texture->mWidth = width;
    texture->mHeight = height;
    texture->mGLName = 100 + (u32)atlasId;
    texture->mRefCount = 1;
    texture->mFrames.Resize((int)frameSizes.size());
    int x = 0;
    for (size_t i = 0; i < frameSizes.size(); ++i)
    {
        IGImage& frame = texture->mFrames[(int)i];
        frame.mTexture = texture;
        frame.mX = x;
        frame.mY = 0;
        frame.mWidth = frameSizes[i].first;
        frame.mHeight = frameSizes[i].second;
        // Integer division: a width of 9 puts the pivot at 4.
        frame.mPivotX = frame.mWidth / 2;
        frame.mPivotY = frame.mHeight / 2;
        frame.SetTexCoords((float)width, (float)height);
        // Frames of widths 20 and 8 start at x 0 and 20.
        x += frame.mWidth;
    }
    textures.mTextures.PushBack(texture);
    return texture;
}

// mGraphics is declared before mTextures, so it is already built when its address is passed on.
TestServices::TestServices(const IGGLFunctions* gl) : mGraphics(gl), mTextures(&mGraphics)
{
    mEffects.SetTextureManager(&mTextures);
    mEffects.SetFolder("assets/particles/");
}

FWSceneContext TestServices::Context()
{
    // The values are matched by position and must follow the field order of FWSceneContext.
    FWSceneContext context = {&mGraphics, &mTextures, &mFonts, nullptr, &mEffects, nullptr, 0.0f, 0.0f, nullptr};
    return context;
}

FWScene* LoadSceneText(const std::string& name, const std::string& xml, const FWSceneContext& context)
{
    return FWLoadScene(WriteTestFile(name, xml).c_str(), &context);
}
