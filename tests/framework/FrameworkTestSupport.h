#pragma once
#include <string>
#include <vector>

#include "engine/render/IGFontManager.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGTextureManager.h"
#include "framework/FWSceneContext.h"
#include "particles/PREffectManager.h"

class FWScene;
class IGTexture;
struct IGGLFunctions;

// Writes text to "test-framework/<test case>.<name>" under the working folder and returns that path.
std::string WriteTestFile(const std::string& name, const std::string& text);

// A texture with an atlas id and frames of the given sizes, pivots at their centres, laid out left to
// right; the manager owns it.
IGTexture* AddTestTexture(IGTextureManager& textures, int atlasId, int width, int height,
                          const std::vector<std::pair<int, int>>& frameSizes);

// Services of one test scene; the renderer draws through the given GL table.
struct TestServices
{
    explicit TestServices(const IGGLFunctions* gl);
    FWSceneContext Context();

    IGGraphics2D mGraphics;
    IGTextureManager mTextures;
    IGFontManager mFonts;
    PREffectManager mEffects;
};

// Loads scene-file text through FWLoadScene (written to a test file first).
FWScene* LoadSceneText(const std::string& name, const std::string& xml, const FWSceneContext& context);
