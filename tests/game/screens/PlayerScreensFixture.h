#pragma once

// Helpers of the player list, name entry, options, help and quit warning scenarios, over the one
// headless game fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/IGPrefsDB.h"
#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"
#include "framework/FWSceneObject.h"
#include "framework/FWTextObject.h"
#include "game/shell/GButton.h"
#include "game/shell/GGameLoader.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GLocalScore.h"
#include "game/shell/GPrefsValues.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"

// Settings of a player written to the data folder before the game starts.
struct PlayerSeed
{
    const char* name;
    float music = 1.0f;
    float sound = 1.0f;
    bool soundOff = false;
    bool fullscreen = true;
    bool cursor = true;
};

class PlayerScreensFixture : public GameFixture
{
protected:
    PlayerScreensFixture() { mAutoStart = false; }

    // Writes the players (the first one current) and starts the game; then runs the loader off.
    void StartWithPlayers(const std::vector<PlayerSeed>& players, const char* current = nullptr)
    {
        OSCreateUserDataFolder();
        {
            IGPrefsDB prefs(kPrefsStorageMain, nullptr);
            prefs.ResetGlobalPrefs();
            GLocalScore store;
            store.SetPrefs(&prefs);
            for (const PlayerSeed& seed : players)
            {
                ASSERT_TRUE(store.AddUser(IGString(seed.name)));
                SUserLocalScore& user = store.mUsers[store.mUsers.Count() - 1];
                user.musicVolume = seed.music;
                user.soundVolume = seed.sound;
                user.soundOff = seed.soundOff ? 1 : 0;
                user.fullscreen = seed.fullscreen ? 1 : 0;
                user.customCursor = seed.cursor ? 1 : 0;
            }
            if (!players.empty())
            {
                ASSERT_TRUE(store.SelectUser(IGString(current ? current : players[0].name)));
            }
            ASSERT_TRUE(store.Save());
        }
        StartFresh();
    }

    // Starts the game on whatever the data folder holds and runs the loading screen to its end.
    void StartFresh()
    {
        StartGame();
        for (int i = 0; i < 400 && FindScene("game_loader"); ++i)
            Step();
        ASSERT_EQ(FindScene("game_loader"), nullptr);
        // The end tasks (menu, and the name entry of a fresh install) run one per update.
        Steps(3);
    }

    GLocalScore& Store() { return mWindow->GetLocalScore(); }

    // The store as a new start-up would read it from disk.
    struct Reloaded
    {
        IGPrefsDB prefs{kPrefsStorageMain, nullptr};
        GLocalScore store;
        Reloaded()
        {
            prefs.Load();
            store.SetPrefs(&prefs);
            store.Load();
        }
        IGString Version() { return GPrefsValues::GetText(GPrefsValues::GlobalUser(&prefs), "version", ""); }
        std::vector<std::string> Names()
        {
            std::vector<std::string> names;
            for (int i = 0; i < store.mUsers.Count(); ++i)
                names.push_back(store.mUsers[i].name.CStr());
            return names;
        }
        std::string Current()
        {
            SUserLocalScore* user = store.GetCurrentUser();
            return user ? user->name.CStr() : "";
        }
    };

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Store().mUsers.Count(); ++i)
            names.push_back(Store().mUsers[i].name.CStr());
        return names;
    }

    std::string Current()
    {
        SUserLocalScore* user = Store().GetCurrentUser();
        return user ? user->name.CStr() : "";
    }

    FWSceneObject* Child(const char* scene, const char* id, int depth = 4)
    {
        GGameScene* root = FindScene(scene);
        return root ? FindChildByStrId(root, IGString(id), depth) : nullptr;
    }

    // The object's place on screen after the last frame's transforms.
    IGVec2f ScreenPos(FWSceneObject* object)
    {
        IGVec2f p;
        p.x = object->mQuad.mMatrix[12];
        p.y = object->mQuad.mMatrix[13];
        return p;
    }

    // A tap on the button of the top scene, then the frames for its task to run.
    void Click(const char* scene, const char* button)
    {
        FWSceneObject* object = Child(scene, button);
        ASSERT_NE(object, nullptr) << button;
        IGVec2f p = ScreenPos(object);
        Tap(p.x, p.y);
        Steps(2);
    }

    std::string Text(const char* scene, const char* id)
    {
        FWTextObject* text = dynamic_cast<FWTextObject*>(Child(scene, id));
        if (!text)
            return "<none>";
        char* narrow = text->mText.ToNarrow();
        std::string result = narrow ? narrow : "";
        free(narrow);
        return result;
    }

    // Keys as the keyboard sends them to the game window (virtual-key codes of capitals and digits).
    void Keys(const char* text)
    {
        for (const char* c = text; *c; ++c)
            KeyDown(*c);
    }

    void Backspaces(int count)
    {
        for (int i = 0; i < count; ++i)
            KeyDown(8);
    }

    // The name entry open on top: erase what it shows, type the name, Enter, and let it close.
    void EnterName(const char* name)
    {
        ASSERT_TRUE(RunUntilScene("enter_name", 1.0f));
        Step();
        Backspaces((int)Text("enter_name", "input_text").size());
        Keys(name);
        KeyDown(13);
        Steps(3);
        ASSERT_EQ(FindScene("enter_name"), nullptr) << "the name entry closed";
    }

    // Writes the frame under the build folder for a look by eye; false when it is one flat colour.
    bool Shoot(const std::string& name)
    {
        Step();
        std::vector<unsigned char> rgba = ReadFrame();
        if (rgba.empty())
            return false;
        system("mkdir -p screenshots");
        WriteFramePng("screenshots/" + name + ".png", rgba);
        for (size_t i = 4; i < rgba.size(); i += 4)
            if (rgba[i] != rgba[0] || rgba[i + 1] != rgba[1] || rgba[i + 2] != rgba[2])
                return true;
        return false;
    }
};
