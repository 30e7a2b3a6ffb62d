/*
 * Creates the flying texts and manages their end. Spawn puts them in mLive, Remove shifts a text
 * to mFinished, and Update moves the first list and deletes the second.
 */
#include "game/play/GParticleTextBurst.h"

#include <stdlib.h>

#include "game/play/GParticleText.h"

void GParticleTextBurst::Spawn(const IGVec2f& point, const IGVec2f& pos, float scale, const char* number)
{
    if (!mOwner)
        return;
    // "7" with an offset of -1 selects frame 6; a null number counts as 0.
    int frame = atoi(number ? number : "0") + mFrameOffset;
    for (int i = 0; i < 8; ++i)
    {
        GParticleText* text = new GParticleText();
        FWSceneObject::AddChild(mOwner, text);
        text->SetFrame(frame);
        text->SetScale(0.6f, 0.6f);
        text->SetZ(5.0f);
        text->Start(point, pos, scale);
        text->mBurst = this;
        mLive.PushBack(text);
    }
}

void GParticleTextBurst::Remove(GParticleText* text)
{
    // Deletion is put off because the call comes from inside the text's own Update.
    mFinished.PushBack(text);
    for (int i = 0; i < mLive.Count(); ++i)
    {
        if (mLive[i] == text)
        {
            mLive.Remove(i);
            break;
        }
    }
}

void GParticleTextBurst::Update(const IGVec2f& pos, float scale, float s)
{
    for (int i = 0; i < mLive.Count(); ++i)
        mLive[i]->Move(pos, scale, s);
    for (int i = 0; i < mFinished.Count(); ++i)
    {
        GParticleText* text = mFinished[i];
        // Taken out of its parent before the delete, so the scene tree keeps no pointer to freed
        // memory.
        FWSceneObject::AddChild(nullptr, text);
        delete text;
    }
    mFinished.Clear();
}
