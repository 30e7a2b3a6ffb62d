/*
 * Turns the "animator" children of an XML element into timed descriptors and carries out each
 * one's action when its countdown runs out. Load builds the list, Update then counts the entries
 * down with the frame time, and Fire finds the target by name and starts an animation or sets a
 * frame or text on it. A countdown above zero means the entry is still waiting. One at or below
 * zero stays quiet until Restart copies the delays back.
 */
#include "game/shell/GAnimations.h"

#include <new>
#include <string.h>

#include "engine/core/OSXMLElement.h"
#include "framework/FWAttributes.h"
#include "game/shell/GImageObject.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GTextObject.h"
#include "game/shell/SDescAnimAlpha.h"
#include "game/shell/SDescAnimFrame.h"
#include "game/shell/SDescAnimPos.h"
#include "game/shell/SDescAnimScale.h"
#include "game/shell/SDescFrameSeter.h"
#include "game/shell/SDescTextSeter.h"

namespace
{
// How deep under the root the targets are searched.
const int kSearchDepth = 4;

float FloatAttribute(OSXMLElement* element, const char* name)
{
    return FWParseFloat(FWGetAttribute(element, name));
}

int IntAttribute(OSXMLElement* element, const char* name)
{
    return FWParseInt(FWGetAttribute(element, name));
}

// A missing attribute becomes an empty string, so callers can compare or store the result without
// a null check.
IGString TextAttribute(OSXMLElement* element, const char* name)
{
    const char* text = FWGetAttribute(element, name);
    return IGString(text ? text : "");
}

bool Is(const IGString& type, const char* name)
{
    return strcmp(type.CStr(), name) == 0;
}

// A descriptor of the element's type with its own fields read, or null for an unknown type.
SDescAnim* CreateDesc(OSXMLElement* element, const IGString& type)
{
    // The type names tested here must match those in Fire, which picks its cast by the same
    // string.
    if (Is(type, "frame"))
    {
        SDescAnimFrame* desc = new (std::nothrow) SDescAnimFrame();
        if (desc)
        {
            desc->f = IntAttribute(element, "f");
            desc->cf = IntAttribute(element, "cf");
            desc->fps = FloatAttribute(element, "fps");
        }
        return desc;
    }
    if (Is(type, "scale"))
    {
        SDescAnimScale* desc = new (std::nothrow) SDescAnimScale();
        if (desc)
        {
            desc->a = FWGetPointAttribute(element, "a", 0.0f, 0.0f);
            desc->b = FWGetPointAttribute(element, "b", 0.0f, 0.0f);
            desc->time = FloatAttribute(element, "time");
        }
        return desc;
    }
    if (Is(type, "pos"))
    {
        SDescAnimPos* desc = new (std::nothrow) SDescAnimPos();
        if (desc)
        {
            desc->a = FWGetPointAttribute(element, "a", 0.0f, 0.0f);
            desc->b = FWGetPointAttribute(element, "b", 0.0f, 0.0f);
            desc->time = FloatAttribute(element, "time");
        }
        return desc;
    }
    if (Is(type, "alpha"))
    {
        SDescAnimAlpha* desc = new (std::nothrow) SDescAnimAlpha();
        if (desc)
        {
            desc->a = (float)IntAttribute(element, "a");
            desc->b = (float)IntAttribute(element, "b");
            desc->time = FloatAttribute(element, "time");
        }
        return desc;
    }
    if (Is(type, "settext"))
    {
        SDescTextSeter* desc = new (std::nothrow) SDescTextSeter();
        if (desc)
            desc->text = TextAttribute(element, "text");
        return desc;
    }
    if (Is(type, "setframe"))
    {
        SDescFrameSeter* desc = new (std::nothrow) SDescFrameSeter();
        if (desc)
            desc->f = IntAttribute(element, "f");
        return desc;
    }
    return nullptr;
}
} // namespace

GAnimations::GAnimations(FWSceneObject* root) : mTimeToRestart(0.0f), mRestartCountdown(0.0f), mRoot(root) {}

GAnimations::~GAnimations()
{
    for (int i = 0; i < mDescs.mCount; ++i)
        delete mDescs.mElements[i];
    mDescs.Clear();
}

// Entries are appended without clearing the list first, so loading twice into one list keeps both
// sets. A null element adds none.
bool GAnimations::Load(OSXMLElement* element, GAnimations& list)
{
    list.mTimeToRestart = FloatAttribute(element, "time_to_restart");
    list.mRestartCountdown = list.mTimeToRestart;
    for (OSXMLElement* child = element ? element->FirstChildElement("animator") : nullptr; child;
         child = child->NextSiblingElement("animator"))
    {
        IGString type = TextAttribute(child, "type");
        SDescAnim* desc = CreateDesc(child, type);
        // Null means an unknown type or a failed allocation; either way this entry is skipped and
        // the rest still load.
        if (!desc)
            continue;
        desc->mObject = TextAttribute(child, "object");
        desc->mType = type;
        desc->mDelay = FloatAttribute(child, "delay_to_start");
        // An entry needs a delay above 0 to fire, because Update passes over countdowns that are
        // not positive.
        desc->mCountdown = desc->mDelay;
        // The list owns the descriptor only once the push succeeds, so a refused one is deleted
        // here.
        if (!list.mDescs.PushBack(desc))
            delete desc;
    }
    return true;
}

void GAnimations::Update(float dtSeconds)
{
    for (int i = 0; i < mDescs.mCount; ++i)
    {
        SDescAnim* desc = mDescs.mElements[i];
        // Entries that have fired stay at or below zero and are passed over, so each fires once
        // per round. The negated comparison skips a NaN countdown too.
        if (!(desc->mCountdown > 0.0f))
            continue;
        desc->mCountdown = desc->mCountdown - dtSeconds;
        // With a delay of 0.5 and steps of 0.2 the countdown goes 0.3, 0.1, -0.1, so the entry
        // fires on the third step.
        if (desc->mCountdown <= 0.0f)
            Fire(desc);
    }
    // A period of 0 or less would restart every frame and refire every entry: the script then plays once.
    if (!(mTimeToRestart > 0.0f))
        return;
    mRestartCountdown = mRestartCountdown - dtSeconds;
    if (mRestartCountdown <= 0.0f)
    {
        // This comes after the loop, so an entry falling due in the same update still fires; one
        // still waiting goes back to its full delay unfired.
        Restart();
        // The overshoot is not carried over: with a period of 2 and steps of 0.3, the seventh step
        // reaches -0.1 and the next round again lasts 2, not 1.9.
        mRestartCountdown = mTimeToRestart;
    }
}

void GAnimations::Restart()
{
    // mRestartCountdown is left alone here; Update reloads it after this call.
    for (int i = 0; i < mDescs.mCount; ++i)
        mDescs.mElements[i]->mCountdown = mDescs.mElements[i]->mDelay;
}

void GAnimations::Fire(SDescAnim* desc)
{
    // The search runs at every firing, so no target pointer is kept between rounds and an object
    // absent now can be found later.
    FWSceneObject* target = FindChildByStrId(mRoot, desc->mObject, kSearchDepth);
    GImageObject* image = dynamic_cast<GImageObject*>(target);
    GTextObject* text = dynamic_cast<GTextObject*>(target);
    // Images and texts both carry the animation slots of GObjectStrId. A missing target or an
    // object of another kind leaves this null, and the action is dropped.
    GObjectStrId* slots = image ? static_cast<GObjectStrId*>(image) : text ? static_cast<GObjectStrId*>(text) : nullptr;
    if (!slots)
        return;
    const IGString& type = desc->mType;
    if (Is(type, "frame"))
    {
        // The static cast relies on mType still being the string by which CreateDesc chose the
        // class.
        SDescAnimFrame* d = static_cast<SDescAnimFrame*>(desc);
        if (image)
            image->StartFrameAnim(d->f, d->cf, d->fps);
    }
    else if (Is(type, "scale"))
    {
        SDescAnimScale* d = static_cast<SDescAnimScale*>(desc);
        slots->StartScaleAnim(d->time, d->a.x, d->a.y, d->b.x, d->b.y);
    }
    else if (Is(type, "pos"))
    {
        SDescAnimPos* d = static_cast<SDescAnimPos*>(desc);
        slots->StartPosAnim(d->time, nullptr, d->a.x, d->a.y, d->b.x, d->b.y);
    }
    else if (Is(type, "alpha"))
    {
        SDescAnimAlpha* d = static_cast<SDescAnimAlpha*>(desc);
        slots->StartAlphaAnim(d->a, d->b, d->time);
    }
    else if (Is(type, "setframe"))
    {
        if (image)
            image->SetFrame(static_cast<SDescFrameSeter*>(desc)->f);
    }
    else if (Is(type, "settext"))
    {
        if (text)
            text->SetText(static_cast<SDescTextSeter*>(desc)->text);
    }
}
