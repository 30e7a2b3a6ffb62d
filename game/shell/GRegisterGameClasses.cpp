#include "game/shell/GRegisterGameClasses.h"

#include "framework/FWClassRegistry.h"
#include "game/screens/GBannerFlow.h"
#include "game/screens/GMoreGames.h"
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
    FWRegisterClass("GGameLoader", Create<GGameLoader>);
    FWRegisterClass("GGameScene", Create<GGameScene>);
    FWRegisterClass("GImageObject", Create<GImageObject>);
    FWRegisterClass("GLevelLoader", Create<GLevelLoader>);
    FWRegisterClass("GMoreGames", Create<GMoreGames>);
    FWRegisterClass("GShareScene", Create<GShareScene>);
    FWRegisterClass("GTextInputsObject", Create<GTextInputsObject>);
    FWRegisterClass("GTextObject", Create<GTextObject>);
    FWRegisterClass("GTop25", Create<GTop25>);
}
