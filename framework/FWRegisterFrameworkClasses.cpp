/*
 * Fills the class registry with names and factories, so that scene files can name the types they
 * want built. FWLoadScene and FWSceneObject::LoadFromXML look these names up, so registration has
 * to come before the first scene is loaded.
 */
#include "framework/FWAlphaAnimator.h"
#include "framework/FWAnimationImageObject.h"
#include "framework/FWAnimationScene.h"
#include "framework/FWAnimationTextObject.h"
#include "framework/FWClassRegistry.h"
#include "framework/FWFrameAnimator.h"
#include "framework/FWImageObject.h"
#include "framework/FWPositionAnimator.h"
#include "framework/FWRangeAnimator.h"
#include "framework/FWRotateAnimator.h"
#include "framework/FWScaleAnimator.h"
#include "framework/FWScene.h"
#include "framework/FWSceneObject.h"
#include "framework/FWTextObject.h"
#include "particles/PRRegistry.h"

namespace
{
// Each instantiation is a plain function with the same signature, so different constructors fit
// one table. The caller owns the new object.
template <class T>
FWBaseClass* Create()
{
    return new T();
}
} // namespace

// The strings are what a "type" attribute must hold. If one is renamed, a child that still uses
// the old name loads as a plain FWSceneObject, and a root that uses it gives no scene.
void FWRegisterFrameworkClasses()
{
    // Table order; the lookup is linear and the first registration of a name wins.
    FWRegisterClass("FWAnimationImageObject", Create<FWAnimationImageObject>);
    FWRegisterClass("FWAnimationTextObject", Create<FWAnimationTextObject>);
    FWRegisterClass("FWAnimationScene", Create<FWAnimationScene>);
    FWRegisterClass("FWPositionAnimator", Create<FWPositionAnimator>);
    FWRegisterClass("FWFrameAnimator", Create<FWFrameAnimator>);
    FWRegisterClass("FWRangeAnimator", Create<FWRangeAnimator>);
    FWRegisterClass("FWScaleAnimator", Create<FWScaleAnimator>);
    FWRegisterClass("FWAlphaAnimator", Create<FWAlphaAnimator>);
    FWRegisterClass("FWRotateAnimator", Create<FWRotateAnimator>);
    FWRegisterClass("FWSceneObject", Create<FWSceneObject>);
    FWRegisterClass("FWImageObject", Create<FWImageObject>);
    FWRegisterClass("FWTextObject", Create<FWTextObject>);
    // FWLoadScene asks for this name when the root element has no type.
    FWRegisterClass("FWScene", Create<FWScene>);
    PRRegisterParticleClasses();
}
