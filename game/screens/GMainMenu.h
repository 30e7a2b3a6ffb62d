#pragma once

#include "game/shell/GAnimEndListener.h"
#include "game/shell/GButtonGroup.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GGameTask.h"

class GCoverFlow;
class GImageObject;
class GMainMenu;

// End of the publisher card's fade: the maker card follows.
class GMarrowickSplashVisible : public GAnimEndListener
{
public:
    explicit GMarrowickSplashVisible(GMainMenu* owner) : mOwner(owner) {}
    void OnAnimEnd() override;
    GMainMenu* mOwner; // not owned
};

// End of the maker card's fade: the splash sequence is over.
class GTolSplashVisible : public GAnimEndListener
{
public:
    explicit GTolSplashVisible(GMainMenu* owner) : mOwner(owner) {}
    void OnAnimEnd() override;
    GMainMenu* mOwner; // not owned
};

// The main menu ("main_menu"): the splash cards on the first opening in a run, the player's name,
// the level packs on the cover flow and the menu buttons; a tap on the centre pack opens the level
// choice. Starts the menu music and stops a level tune that still plays.
class GMainMenu : public GGameScene
{
public:
    static FWBaseClass* Create();

    GMainMenu();
    const char* GetClassName() const override;
    ~GMainMenu() override;
    void OnLoadedFromXML() override;
    void Update(float dtMs) override;
    bool OnTouchBegan(float x, float y, int touch) override;
    bool OnTouchEnded(float x, float y, int touch) override;
    void OnTouchMoved(float x, float y, int touch) override;
    void OnTap(float x, float y) override;
    void OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int n) override;
    void OnDragEnd(IGVector<SPosTime>* samples) override;

    // The text "name" shows the current player's name (empty without one).
    void InitName();
    // Starts the maker card and hides the publisher's.
    void NextSplash();
    // Ends the sequence: both cards and the black backdrop hidden.
    void EndSplash();
    // The first pack, from the current one on, that the player has not finished (0 past the last).
    int FindStartPack();

    GButtonGroup mButtons;
    GCoverFlow* mLevelPackChoice;
    FWSceneObject* mDarkness;
    FWSceneObject* mClock;
    float mClockTimer;
    int mClockBaseFrame;
    GImageObject* mPublisherSplash;
    GImageObject* mMakerSplash;
    FWSceneObject* mBlackSplash;
    bool mSplashActive;
    int mSplashStep;
    GMarrowickSplashVisible mPublisherListener;
    GTolSplashVisible mMakerListener;

private:
    GMainMenu(const GMainMenu&) = delete;
    GMainMenu& operator=(const GMainMenu&) = delete;
    void Bind(const char* name, GGameTask* task, bool optional);
};

// Menu tasks: each closes the main menu (by name) before it opens the next screen, or shows a
// screen on top of it.
class GFromMenuToChosePlayerTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};

class GFromMenuToTop25Task : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};

class GLevelChoiceTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};

class GShowShareTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};

class GShowMoreGamesTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};

// The carousel steps of the arrows; the menu is looked up by name when the task runs.
class GMoveRightTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};

class GMoveLeftTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;
};
