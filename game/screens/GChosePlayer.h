#pragma once

#include "game/shell/GButtonGroup.h"
#include "game/shell/GGameScene.h"

// The player list: up to five profile rows on a notepad (a touch on a row makes that profile
// current), add and rename through the name entry, delete after a question, and the notice that no
// more than five profiles can be made. The selection is saved when the screen is left.
class GChosePlayer : public GGameScene
{
public:
    enum
    {
        kRows = 5
    };

    static FWBaseClass* Create();

    GChosePlayer();
    const char* GetClassName() const override;
    // The base scene load, then "start_rect" ("pos" and "size" of row 0; missing parts are 0).
    bool LoadFromXML(OSXMLElement* element) override;
    void OnLoadedFromXML() override;
    // The buttons first; then, unless the box is shown, the row under the point becomes current.
    bool OnTouchBegan(float x, float y, int touch) override;
    bool OnTouchEnded(float x, float y, int touch) override;
    void OnTouchMoved(float x, float y, int touch) override;

    // Rows from the store: names in store order, the current one underlined, unused rows hidden.
    void RefreshProfiles();
    // "add_user" dimmed at the limit (it still answers with the notice); "delete_user" disabled with
    // one profile or none.
    void UpdateButtons();
    // At the limit: shows the notice and returns true; otherwise false and nothing changes.
    bool ShowProfileLimitWindow();
    // With two profiles or more: the question before deleting the current one.
    void ShowDeleteConfirmWindow();
    void HideSmallWindow();
    // Deletes the current profile (never the last one), selects the first, refreshes and saves.
    void DeleteCurrentUser();

    GButtonGroup mButtons;
    float mFirstRowX, mFirstRowY;
    float mRowWidth, mRowHeight;
    bool mBoxShown;
    float mCancelX; // "cancel_del"'s x in the scene file

private:
    void ShowSmallWindow(const char* largeText, const char* smallText, bool withConfirm);
    void SetMainButtonsTouchable(bool touchable);
    GButton* BindButton(const char* name, int depth);
};
