#pragma once

#include "game/shell/GButtonGroup.h"
#include "game/shell/GGameScene.h"
#include "game/shell/SUserLocalScore.h"

// Music and sound volume sliders and the custom-cursor and full-screen switches of the current player.
// Every change is applied at once; switches are saved at once, slider positions on release.
class GOptions : public GGameScene
{
public:
    // Slider geometry used when the scene file gives none (or an unusable one).
    static const float kDefaultCenterX;
    static const float kDefaultLeftBorder;
    static const float kDefaultRightBorder;

    static FWBaseClass* Create();

    GOptions();
    const char* GetClassName() const override;
    // The base scene load, then "slider_settinds"; equal or reversed borders fall back to the defaults.
    bool LoadFromXML(OSXMLElement* element) override;
    void OnLoadedFromXML() override;
    bool OnTouchBegan(float x, float y, int touch) override;
    bool OnTouchEnded(float x, float y, int touch) override;
    void OnTouchMoved(float x, float y, int touch) override;
    void OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int n) override;
    void OnFullscreenChanged(bool on) override;

    void InitCursorPair();
    void InitSliders();
    void InitFullscreenPair();
    // Volume v (clamped to 0..1) as the knob's x between the borders; y unchanged.
    void PlaceKnob(FWSceneObject* knob, float v);
    // Touchable, visible, with a frame, and the point inside the frame's rectangle (edges included).
    bool IsObjectHit(FWSceneObject* object, float x, float y);
    void ToggleCursor();
    void ToggleFullscreen();

    // The current player's settings, or, while there is no player, this screen's own defaults, which
    // are applied but never saved.
    SUserLocalScore* Settings();
    // Saves the player store when a player exists.
    void SaveSettings();

    GButtonGroup mButtons;
    FWSceneObject* mMusicKnob;   // not owned
    FWSceneObject* mSoundKnob;   // not owned
    FWSceneObject* mGrabbedKnob; // not owned; null when none is dragged
    float mCenterX, mLeftBorder, mRightBorder;
    FWSceneObject* mCursorOff;     // not owned
    FWSceneObject* mCursorOn;      // not owned
    FWSceneObject* mFullscreenOff; // not owned
    FWSceneObject* mFullscreenOn;  // not owned
    SUserLocalScore mNoPlayer;
};
