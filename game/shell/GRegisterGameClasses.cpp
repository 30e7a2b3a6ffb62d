#include "game/shell/GRegisterGameClasses.h"

#include "framework/FWClassRegistry.h"
#include "game/screens/GBannerFlow.h"
#include "game/screens/GCoverFlow.h"
#include "game/screens/GLevelChoice.h"
#include "game/screens/GMainMenu.h"
#include "game/screens/GMoreGames.h"
#include "game/screens/GPagedCoverFlow.h"
#include "game/screens/GShareScene.h"
#include "game/screens/GTop25.h"
#include "game/shell/GButton.h"
#include "game/shell/GGameLoader.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GImageObject.h"
#include "game/shell/GLevelLoader.h"
#include "game/shell/GTextInputsObject.h"
#include "game/shell/GTextObject.h"

namespace
{
template <class T>
FWBaseClass* Create()
{
    return new T();
}
} // namespace

void GRegisterGameClasses()
{
    // The game's rows of the class table, in table order; each later issue adds its classes in
    // their places: GBannerFlow, GChosePlayer, GCoverFlow, GEnterName come before GGameLoader, and so on.
    FWRegisterClass("GBannerFlow", Create<GBannerFlow>);
    FWRegisterClass("GButton", Create<GButton>);
    FWRegisterClass("GCoverFlow", Create<GCoverFlow>);
    FWRegisterClass("GGameLoader", Create<GGameLoader>);
    FWRegisterClass("GGameScene", Create<GGameScene>);
    FWRegisterClass("GImageObject", Create<GImageObject>);
    FWRegisterClass("GLevelChoice", Create<GLevelChoice>);
    FWRegisterClass("GLevelLoader", Create<GLevelLoader>);
    FWRegisterClass("GMainMenu", Create<GMainMenu>);
    FWRegisterClass("GMoreGames", Create<GMoreGames>);
    FWRegisterClass("GPagedCoverFlow", Create<GPagedCoverFlow>);
    FWRegisterClass("GShareScene", Create<GShareScene>);
    FWRegisterClass("GTextInputsObject", Create<GTextInputsObject>);
    FWRegisterClass("GTextObject", Create<GTextObject>);
    FWRegisterClass("GTop25", Create<GTop25>);
}
