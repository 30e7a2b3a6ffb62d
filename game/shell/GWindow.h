#pragma once

#include "engine/core/IGPrefsDB.h"
#include "engine/core/IGVector.h"
#include "engine/platform/IGWindow.h"
#include "engine/render/IGFontManager.h"
#include "framework/IGVec2f.h"
#include "game/shell/GGameConfig.h"
#include "game/shell/GLevelPacksData.h"
#include "game/shell/GLoadSampleResource.h"
#include "game/shell/GLocalScore.h"
#include "game/shell/GTextureManager.h"
#include "game/shell/SPosTime.h"
#include "particles/PREffectManager.h"

class GGameScene;
class GGameTask;
class IGBannersManager;
class IGFBConnect;
class IGFlurryAPI;
class IGSoundManager;
class IGTolGlobalTop;

// The game: owns the renderer (through IGWindow), every service the game uses, the rules, the
// level packs, the player store, a stack of scenes (bottom first; only the top one is updated and
// gets input; all are drawn) and a queue of deferred tasks (one runs per update, oldest first).
// Positions are design units (1024 x 768); Update takes milliseconds, the game's timers seconds.
// Everything runs on the main-loop thread.
class GWindow : public IGWindow
{
public:
    // "no position" of the touch and tap points.
    static const float kNoTouch;
    // Seconds from a release to its single tap.
    static const float kTapDelay;

    static GWindow* Create();

    GWindow();
    ~GWindow() override;

    // Start-up: services, players, full screen and cursor, the preload list, the loading scene,
    // the online services. False only when the renderer part fails.
    bool Init(float width, float height, float angle, int* screenInfo) override;
    void Draw() override;
    void Update(u32 ms) override;
    void SetOrientation(float angle) override;
    void OnTouchDown(float x, float y, int n) override;
    void OnTouchUp(float x, float y, int n) override;
    void OnTouchMove(float x, float y, int n) override;
    void OnPause(bool paused) override;
    void OnFullscreenChanged(bool on) override;
    void OnDoubleTap(float x, float y, int n) override;
    void OnMultiTouchBegan(const IGTouch* touches, int count) override;
    void OnMultiTouchEnded(const IGTouch* touches, int count) override;
    void OnMultiTouchMoved(const IGTouch* touches, int count) override;
    void LogSessionLevels() override;
    void OnDeactivate(int reason) override;
    bool OnKeyDown(int key) override;
    IGGraphics2D* CreateGraphics() override;

    // One drag step from prevPos to pos to the top scene.
    void DeliverDrag(int n, const IGVec2f& pos, const IGVec2f& prevPos);

    // Loads a scene file with this window's services; null (and a log line) when it cannot be loaded
    // or its root is not a GGameScene. Not yet on the stack; the caller owns it.
    GGameScene* LoadScene(const char* path);
    // The stack takes ownership; null is refused.
    void PushModalScene(GGameScene* scene);
    // First scene from the bottom whose string id equals name (null counts as empty), or null.
    GGameScene* GetSceneByName(const char* name);
    // Removes that scene from the stack (after its OnRemove) and hands it to the caller, or null.
    GGameScene* DeleteSceneByName(const char* name);
    // The queue takes ownership; null is ignored.
    void AddTask(GGameTask* task);
    // Forgets the pending single tap (what every closing task does).
    void ClearPendingTap();
    GGameScene* GetTopScene();

    // Screen openers: each loads its scene file and pushes it, unless a scene of that name is on
    // the stack already. A file that is missing or of the wrong class leaves the stack unchanged.
    void ShowPause();
    void ShowResult();
    void ShowMainMenu();
    void ShowLevelChoice();
    void ShowChosePlayer();
    void ShowEnterName(int mode);
    void ShowTop25(int mode);
    void ShowOptions();
    void ShowHelp();
    void ShowMoreGames();
    void ShowShare();
    void ShowQuitWarning();
    // Always load: the loader of the current level, and the current level itself.
    void ShowLevelLoader();
    void ShowLevel();

    // Stops the level tune and starts the menu music (sound 13) unless it already plays.
    void PlayResultMusic();

    GGameConfig& GetGameConfig() { return mGameConfig; }
    GLevelPacksData& GetLevelPacksData() { return mLevelPacks; }
    GLocalScore& GetLocalScore() { return mLocalScore; }
    IGPrefsDB& GetPrefs() { return mPrefs; }
    GTextureManager& GetTextureManager() { return mTextureManager; }
    IGFontManager& GetFontManager() { return mFontManager; }
    PREffectManager& GetEffectManager() { return mEffectManager; }
    IGSoundManager* GetSoundManager() { return mSoundManager; }
    bool IsLargeLayout() const { return mLargeLayout; }
    // "1024_" in the large layout, else "480_".
    const char* GetLayoutPrefix() const { return mLargeLayout ? "1024_" : "480_"; }

    // Start-up steps, in the order Init runs them.
    void LoadUsers();
    void PreloadFonts();
    void PreloadSounds();
    void PreloadDigits();

    // Set when the loading screen could not be shown; the program then ends with a failure code.
    static bool sStartupFailed;

    GTextureManager mTextureManager;
    IGFontManager mFontManager;
    IGSoundManager* mSoundManager; // owned
    PREffectManager mEffectManager;
    IGVec2f mLastTouch;
    bool mPressed;
    float mTapTimer; // seconds left before the pending single tap; 0 when none
    IGVec2f mTapPos;
    bool mDragHappened;
    IGVector<SPosTime> mDragSamples;
    IGVector<GGameScene*> mScenes; // owned, bottom first
    IGVector<GGameTask*> mTasks;   // owned, oldest first
    float mSoundTick;              // seconds to the next sound manager update
    GGameConfig mGameConfig;
    GLevelPacksData mLevelPacks;
    GLocalScore mLocalScore;
    IGPrefsDB mPrefs;
    IGVector<GLoadSampleResource> mLoadList;
    int mLevelTunes[7];
    int mLevelMusic; // -1 when none
    int mMenuMusic;  // -1 when none
    bool mLargeLayout;
    IGBannersManager* mBanners; // owned
    IGTolGlobalTop* mGlobalTop; // owned
    IGFlurryAPI* mAnalytics;    // owned
    IGFBConnect* mFacebook;     // owned
    float mDragging;            // 1.0 once a drag has started, else 0.0
    bool mSplashShown;

private:
    GWindow(const GWindow&) = delete;
    GWindow& operator=(const GWindow&) = delete;

    // The scene of one opener row, loaded and checked, not yet pushed; null when a scene named
    // nameToTest is on the stack already (null name: always load), or when it could not be loaded
    // or is not of class className (null: any GGameScene).
    GGameScene* LoadScreen(const char* nameToTest, const char* format, const char* className);
};
