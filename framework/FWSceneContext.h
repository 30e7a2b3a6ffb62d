#pragma once

class GWindow;
class IGFontManager;
class IGGraphics2D;
class IGSoundManager;
class IGTextureManager;
class PREffectManager;

// The services a scene is given; nothing here is owned by the scene.
struct FWSceneContext
{
    IGGraphics2D* mGraphics;
    IGTextureManager* mTextures;
    IGFontManager* mFonts;
    IGSoundManager* mSound;
    PREffectManager* mEffects;
    void* mTextProvider;
    float mOrientationFirst;
    float mOrientationSecond;
    GWindow* mWindow; // read only by the game's base scene
};
