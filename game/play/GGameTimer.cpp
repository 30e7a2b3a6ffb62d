/*
 * Shows a time as four digit images and recolours them together with the separator. LoadFromXML
 * must run before SetTime or SetColor has any effect, because it finds the child images; a child
 * that was not found is skipped.
 */
#include "game/play/GGameTimer.h"

#include "engine/core/OSXMLElement.h"
#include "framework/FWAttributes.h"
#include "game/shell/GSceneHelpers.h"

FWBaseClass* GGameTimer::Create()
{
    return new GGameTimer();
}

GGameTimer::GGameTimer() : mFirstFrame(0), mM0(nullptr), mM1(nullptr), mS0(nullptr), mS1(nullptr), mP(nullptr) {}

const char* GGameTimer::GetClassName() const
{
    return "GGameTimer";
}

GGameTimer::~GGameTimer() {}

bool GGameTimer::LoadFromXML(OSXMLElement* element)
{
    bool result = GImageObject::LoadFromXML(element);
    OSXMLElement* frames = element ? element->FirstChildElement("frames") : nullptr;
    OSXMLElement* start = frames ? frames->FirstChildElement("start") : nullptr;
    if (start && start->GetAttribute("f"))
        mFirstFrame = FWParseInt(start->GetAttribute("f"));
    mM0 = FindChildByStrId(this, IGString("m0"), 1);
    mM1 = FindChildByStrId(this, IGString("m1"), 1);
    mS0 = FindChildByStrId(this, IGString("s0"), 1);
    mS1 = FindChildByStrId(this, IGString("s1"), 1);
    mP = FindChildByStrId(this, IGString("p"), 1);
    return result;
}

void GGameTimer::SetTime(float seconds)
{
    // Clamped before the conversion so a strange time cannot overflow the integers.
    if (!(seconds > 0.0f))
        seconds = 0.0f;
    // 5999 seconds is 99:59, the largest time four digits can show.
    if (seconds > 5999.0f)
        seconds = 5999.0f;
    // 75.9 gives m = 1 and s = 15, so the digits are 0, 1, 1, 5, each added to mFirstFrame.
    int m = (int)(seconds / 60.0f);
    int s = (int)(seconds - 60.0f * (float)m);
    if (mM0)
        mM0->SetFrame(mFirstFrame + m / 10);
    if (mM1)
        mM1->SetFrame(mFirstFrame + m % 10);
    if (mS0)
        mS0->SetFrame(mFirstFrame + s / 10);
    if (mS1)
        mS1->SetFrame(mFirstFrame + s % 10);
}

void GGameTimer::SetColor(unsigned int color)
{
    FWSceneObject* parts[5] = {mM0, mM1, mS0, mS1, mP};
    for (FWSceneObject* part : parts)
    {
        if (!part)
            continue;
        // Replaces the low three bytes and keeps the alpha byte: a corner of 0x80FFFFFF with
        // colour 0xFF0000FF becomes 0x800000FF.
        for (int i = 0; i < 4; ++i)
            part->mQuad.mColors[i] = (part->mQuad.mColors[i] & 0xFF000000u) | (color & 0x00FFFFFFu);
        part->MarkDirty();
    }
}
