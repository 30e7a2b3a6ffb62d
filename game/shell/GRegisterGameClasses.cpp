/*
 * Fills the class registry with one creator function for each game class, keyed by the class name
 * as text. The Create template produces these creators, all with the same signature, and the
 * registering function pairs each with its name. Nothing is constructed here; a creator runs only
 * when it is called later.
 */
#include "game/shell/GRegisterGameClasses.h"

#include "framework/FWClassRegistry.h"
#include "game/play/GGameTimer.h"
#include "game/play/GParticleText.h"
#include "game/play/GPause.h"
#include "game/play/GResult.h"
#include "game/play/GSearchObject.h"
#include "game/play/GSearchScene.h"
#include "game/screens/GBannerFlow.h"
#include "game/screens/GChosePlayer.h"
#include "game/screens/GCoverFlow.h"
#include "game/screens/GEnterName.h"
#include "game/screens/GHelp.h"
#include "game/screens/GLevelChoice.h"
#include "game/screens/GMainMenu.h"
#include "game/screens/GMoreGames.h"
#include "game/screens/GOptions.h"
#include "game/screens/GPagedCoverFlow.h"
#include "game/screens/GQuitWarningScene.h"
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
// T must derive from FWBaseClass and have an accessible default constructor, or its row does not
// compile. Plain new throws when memory runs out, so this never returns null, unlike
// GTextObject::Create, which uses nothrow.
template <class T>
FWBaseClass* Create()
{
    return new T();
}
} // namespace

void GRegisterGameClasses()
{
    // The game's rows of the class table, in table order (alphabetical), after the framework's.
    FWRegisterClass("GBannerFlow", Create<GBannerFlow>);
    // The string and the template argument must be kept in step by hand: the compiler does not
    // compare them, and a mismatch would build another class under this name.
    FWRegisterClass("GButton", Create<GButton>);
    FWRegisterClass("GChosePlayer", Create<GChosePlayer>);
    FWRegisterClass("GCoverFlow", Create<GCoverFlow>);
    FWRegisterClass("GEnterName", Create<GEnterName>);
    FWRegisterClass("GGameLoader", Create<GGameLoader>);
    FWRegisterClass("GGameScene", Create<GGameScene>);
    // The order goes letter by letter: GGameScene stands before GGameTimer because S sorts before
    // T. A new class needs its header above and a row at its place here.
    FWRegisterClass("GGameTimer", Create<GGameTimer>);
    FWRegisterClass("GHelp", Create<GHelp>);
    FWRegisterClass("GImageObject", Create<GImageObject>);
    FWRegisterClass("GLevelChoice", Create<GLevelChoice>);
    FWRegisterClass("GLevelLoader", Create<GLevelLoader>);
    FWRegisterClass("GMainMenu", Create<GMainMenu>);
    FWRegisterClass("GMoreGames", Create<GMoreGames>);
    FWRegisterClass("GOptions", Create<GOptions>);
    FWRegisterClass("GPagedCoverFlow", Create<GPagedCoverFlow>);
    FWRegisterClass("GParticleText", Create<GParticleText>);
    FWRegisterClass("GPause", Create<GPause>);
    FWRegisterClass("GQuitWarningScene", Create<GQuitWarningScene>);
    FWRegisterClass("GResult", Create<GResult>);
    FWRegisterClass("GSearchObject", Create<GSearchObject>);
    FWRegisterClass("GSearchScene", Create<GSearchScene>);
    FWRegisterClass("GShareScene", Create<GShareScene>);
    FWRegisterClass("GTextInputsObject", Create<GTextInputsObject>);
    FWRegisterClass("GTextObject", Create<GTextObject>);
    FWRegisterClass("GTop25", Create<GTop25>);
}
