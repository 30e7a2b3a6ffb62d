#pragma once

#include "engine/core/IGNetConnectionHandler.h"
#include "engine/core/IGString.h"
#include "game/shell/GButtonGroup.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GGameTask.h"

class GBannerFlow;
class GTolButtonTask;

// The more-games screen "more_games": the banners manager's banners on a carousel, the maker's
// button, two step buttons and "back". It listens to the banners manager while it is open; the
// second and later taps on the resting centre banner open its address in the browser.
class GMoreGames : public GGameScene, public IGNetConnectionHandler
{
public:
    static FWBaseClass* Create();

    GMoreGames();
    const char* GetClassName() const override;
    // Stops listening to the banners manager.
    ~GMoreGames() override;
    void OnLoadedFromXML() override;
    bool OnTouchBegan(float x, float y, int n) override;
    bool OnTouchEnded(float x, float y, int n) override;
    void OnTouchMoved(float x, float y, int n) override;
    void OnTap(float x, float y) override;
    void OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int n) override;
    void OnDragEnd(IGVector<SPosTime>* samples) override;
    // The banners manager's notices: "BannersNum" (count) and "BannerLoaded" (index).
    void OnComplete(IGJSONData& result) override;

    bool mFirstTapPending;
    GButtonGroup mButtonGroup; // not owned
    GBannerFlow* mBanners;     // not owned
    GTolButtonTask* mTolTask;  // owned by the "tol" button's handler

private:
    GMoreGames(const GMoreGames&) = delete;
    GMoreGames& operator=(const GMoreGames&) = delete;
};

class GToMainMenuFromMoreGamesTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GToMainMenuFromMoreGamesTask(); }
};

// Opens its address in the browser; an empty address does nothing.
class GTolButtonTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override;

    IGString mUrl;
};

class GMGMoveLeftTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GMGMoveLeftTask(); }
};

class GMGMoveRightTask : public GGameTask
{
public:
    void Execute(GWindow* window) override;
    GGameTask* Clone() override { return new GMGMoveRightTask(); }
};
