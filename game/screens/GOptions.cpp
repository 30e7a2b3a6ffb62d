/*
 * Runs the settings screen: two volume sliders, a cursor switch and a full-screen switch, all
 * writing into the record that Settings() returns. Loading reads the slider geometry first, then
 * OnLoadedFromXML finds the controls by name and sets them to match that record. A touch goes to
 * the buttons first, then to the switches and knobs; a grabbed knob follows OnDrag until the touch
 * ends. Knob positions are relative to the slider's centre while touches are not, so mCenterX
 * links the two.
 */
#include "game/screens/GOptions.h"

#include <new>

#include "engine/audio/IGSoundManager.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSXMLElement.h"
#include "engine/platform/OSCustomApplication.h"
#include "engine/render/IGImage.h"
#include "framework/FWAttributes.h"
#include "framework/FWImageObject.h"
#include "game/screens/GGoToMainMenuFromOptions.h"
#include "game/shell/GButton.h"
#include "game/shell/GButtonHendlerPushTask.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"

// The borders are offsets from the centre: with these defaults the pointer drags a knob between x
// = 240 - 110 = 130 and 240 + 120 = 360.
const float GOptions::kDefaultCenterX = 240.0f;
const float GOptions::kDefaultLeftBorder = -110.0f;
const float GOptions::kDefaultRightBorder = 120.0f;

namespace
{
// The child's "value" read as a number, or fallback when the child or its value is missing or empty.
float SliderValue(OSXMLElement* settings, const char* name, float fallback)
{
    // settings is null when the scene file has no slider element; each lookup then gives its
    // fallback.
    OSXMLElement* child = settings ? settings->FirstChildElement(name) : nullptr;
    if (!child)
        return fallback;
    const char* value = FWGetAttribute(child, "value");
    if (!value || !*value)
        return fallback;
    return FWParseFloat(value);
}

// At most one picture of a pair is visible, and IsObjectHit skips hidden ones, so a tap lands on
// the picture of the present state. Either object may be missing.
void ShowPair(FWSceneObject* off, FWSceneObject* on, bool value)
{
    if (on)
        on->mVisible = value;
    if (off)
        off->mVisible = !value;
}
} // namespace

FWBaseClass* GOptions::Create()
{
    return new (std::nothrow) GOptions();
}

GOptions::GOptions()
    : mMusicKnob(nullptr), mSoundKnob(nullptr), mGrabbedKnob(nullptr), mCenterX(kDefaultCenterX),
      mLeftBorder(kDefaultLeftBorder), mRightBorder(kDefaultRightBorder), mCursorOff(nullptr), mCursorOn(nullptr),
      mFullscreenOff(nullptr), mFullscreenOn(nullptr)
{
}

const char* GOptions::GetClassName() const
{
    return "GOptions";
}

bool GOptions::LoadFromXML(OSXMLElement* element)
{
    if (!GGameScene::LoadFromXML(element))
        return false;
    OSXMLElement* settings = element ? element->FirstChildElement("slider_settinds") : nullptr;
    mCenterX = SliderValue(settings, "center_x", kDefaultCenterX);
    mLeftBorder = SliderValue(settings, "left_border", kDefaultLeftBorder);
    mRightBorder = SliderValue(settings, "right_border", kDefaultRightBorder);
    // The volume is (x - left) / (right - left): borders that are equal, reversed or not numbers
    // would divide by zero or turn the slider around.
    if (!(mRightBorder > mLeftBorder))
    {
        OSLog("GOptions - slider borders %f, %f are unusable; the default slider is used", mLeftBorder, mRightBorder);
        // All three values are reset, even a usable center_x, so that centre and borders come from
        // the same set here.
        mCenterX = kDefaultCenterX;
        mLeftBorder = kDefaultLeftBorder;
        mRightBorder = kDefaultRightBorder;
    }
    return true;
}

void GOptions::OnLoadedFromXML()
{
    // Without a player the screen shows what is in force: the application's switches and the
    // default volumes.
    if (OSCustomApplication* application = OSCustomApplication::GetInstance())
    {
        mNoPlayer.fullscreen = application->IsFullscreen() ? 1 : 0;
        mNoPlayer.customCursor = application->mCursor == application->mGameCursor ? 1 : 0;
    }
    // The cast also gives null for a "back" object that is not a button; the screen then loads
    // without it.
    if (GButton* back = dynamic_cast<GButton*>(FindChildByStrId(this, "back", 2)))
    {
        back->SetHandler(new GButtonHendlerPushTask(mOwnerWindow, new GGoToMainMenuFromOptions()));
        mButtons.mButtons.PushBack(back);
    }
    else
    {
        OSLog("GOptions - no button \"back\"");
    }
    // These calls come last because they read Settings(), which may be the mNoPlayer record filled
    // in above.
    InitCursorPair();
    InitSliders();
    InitFullscreenPair();
}

SUserLocalScore* GOptions::Settings()
{
    // Looked up on each call rather than kept, so a change of player is followed at once. The
    // result is never null.
    SUserLocalScore* player = mOwnerWindow ? mOwnerWindow->GetLocalScore().GetCurrentUser() : nullptr;
    return player ? player : &mNoPlayer;
}

void GOptions::SaveSettings()
{
    if (mOwnerWindow && mOwnerWindow->GetLocalScore().GetCurrentUser())
        mOwnerWindow->GetLocalScore().Save();
}

void GOptions::InitCursorPair()
{
    mCursorOff = FindChildByStrId(this, "flip_off", 2);
    mCursorOn = FindChildByStrId(this, "flip_on", 2);
    ShowPair(mCursorOff, mCursorOn, Settings()->customCursor != 0);
}

void GOptions::InitSliders()
{
    mMusicKnob = FindChildByStrId(this, "music", 2);
    mSoundKnob = FindChildByStrId(this, "sound", 2);
    PlaceKnob(mMusicKnob, Settings()->musicVolume);
    PlaceKnob(mSoundKnob, Settings()->soundVolume);
}

void GOptions::InitFullscreenPair()
{
    mFullscreenOff = FindChildByStrId(this, "fullscreen_off", 2);
    mFullscreenOn = FindChildByStrId(this, "fullscreen_on", 2);
    ShowPair(mFullscreenOff, mFullscreenOn, Settings()->fullscreen != 0);
}

void GOptions::PlaceKnob(FWSceneObject* knob, float v)
{
    if (!knob)
        return;
    // Written as a negation so that a volume that is not a number also becomes 0.
    if (!(v > 0.0f))
        v = 0.0f;
    if (v > 1.0f)
        v = 1.0f;
    // A linear blend of the borders: with the defaults, v = 0.5 gives 0.5 * -110 + 0.5 * 120 = 5.
    // OnDrag computes the inverse.
    knob->SetPosition((1.0f - v) * mLeftBorder + v * mRightBorder, knob->mQuad.mY);
}

bool GOptions::IsObjectHit(FWSceneObject* object, float x, float y)
{
    if (!object || !object->mTouchable || !object->IsVisible())
        return false;
    const IGImage* frame = FWFindAtlasFrame(object->mFrameId, mTextures);
    if (!frame)
        return false;
    float m[9];
    Matrix3x3From4x4(object->mQuad.mMatrix, m);
    // The translation must be read before the matrix is inverted in place.
    float tx = m[6], ty = m[7];
    // The pivot goes through the matrix so that the inverse brings the point out in frame pixels.
    // Without rotation or scale, for an object at (100, 50), pivot (16, 16) and touch (110, 50),
    // the pivot becomes (116, 66), p becomes (126, 66), and the inverse gives (26, 16), which is
    // tested against the frame's size.
    float pivot[3] = {(float)frame->mPivotX, (float)frame->mPivotY, 1.0f};
    TransformPoint3x3(m, pivot);
    InvertMatrix3x3(m);
    // The frame is drawn with its pivot at the object's origin.
    float p[3] = {x + pivot[0] - tx, y + pivot[1] - ty, 1.0f};
    TransformPoint3x3(m, p);
    GRect rect = {0.0f, 0.0f, (float)frame->mWidth, (float)frame->mHeight};
    return PointInRect(rect, p[0], p[1]);
}

void GOptions::ToggleCursor()
{
    SUserLocalScore* settings = Settings();
    settings->customCursor = settings->customCursor ? 0 : 1;
    bool on = settings->customCursor != 0;
    ShowPair(mCursorOff, mCursorOn, on);
    // Without an application the choice is only stored and shown.
    if (OSCustomApplication* application = OSCustomApplication::GetInstance())
        application->SetCursor(on);
    SaveSettings();
}

void GOptions::ToggleFullscreen()
{
    SUserLocalScore* settings = Settings();
    // The setting is flipped first and the application is then brought to it, so the record
    // decides when the two disagree.
    settings->fullscreen = settings->fullscreen ? 0 : 1;
    bool on = settings->fullscreen != 0;
    OSCustomApplication* application = OSCustomApplication::GetInstance();
    // The application reports the change back through the game window to OnFullscreenChanged; when
    // nothing changes there (no application, or it was already in that state) the pair follows here.
    if (application && application->IsFullscreen() != on)
        application->SetFullscreen(on);
    else
        OnFullscreenChanged(on);
    SaveSettings();
}

void GOptions::OnFullscreenChanged(bool on)
{
    // The record is written here too, so a report that does not come from ToggleFullscreen keeps
    // it in step; saving is left to the caller.
    Settings()->fullscreen = on ? 1 : 0;
    ShowPair(mFullscreenOff, mFullscreenOn, on);
}

bool GOptions::OnTouchBegan(float x, float y, int)
{
    if (ButtonsTouchBegan(mButtons, x, y))
        return true;
    // The first hit wins, so where controls overlap the switches come before the knobs. These hits
    // still return false; only a press taken by a button returns true.
    if (IsObjectHit(mCursorOff, x, y) || IsObjectHit(mCursorOn, x, y))
        ToggleCursor();
    else if (IsObjectHit(mFullscreenOff, x, y) || IsObjectHit(mFullscreenOn, x, y))
        ToggleFullscreen();
    else if (IsObjectHit(mMusicKnob, x, y))
        mGrabbedKnob = mMusicKnob;
    else if (IsObjectHit(mSoundKnob, x, y))
        mGrabbedKnob = mSoundKnob;
    return false;
}

bool GOptions::OnTouchEnded(float x, float y, int)
{
    if (ButtonsTouchEnded(mButtons, x, y))
        return true;
    // OnDrag changes the record at each step without saving, so the release of a grabbed knob has
    // to do it.
    if (mGrabbedKnob)
        SaveSettings();
    mGrabbedKnob = nullptr;
    return false;
}

void GOptions::OnTouchMoved(float x, float y, int)
{
    ButtonsTouchMoved(mButtons, x, y);
}

void GOptions::OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int)
{
    FWSceneObject* knob = mGrabbedKnob;
    if (!knob)
        return;
    float x = pos.x;
    float left = mCenterX + mLeftBorder;
    float right = mCenterX + mRightBorder;
    float knobX = knob->mQuad.mX;
    // Inside the track the knob moves by the pointer's step and so keeps its distance from the
    // pointer; past an end it jumps to that border. A pointer exactly on a limit leaves it in
    // place.
    if (left < x && x < right)
    {
        knobX += x - prevPos.x;
        if (knobX < mLeftBorder)
            knobX = mLeftBorder;
        if (knobX > mRightBorder)
            knobX = mRightBorder;
    }
    else if (x < left)
    {
        knobX = mLeftBorder;
    }
    else if (x > right)
    {
        knobX = mRightBorder;
    }
    knob->SetPosition(knobX, knob->mQuad.mY);

    // The divisor is positive because LoadFromXML accepts only right > left. With the defaults,
    // knobX = 5 gives (5 + 110) / 230 = 0.5.
    float v = (knobX - mLeftBorder) / (mRightBorder - mLeftBorder);
    SUserLocalScore* settings = Settings();
    IGSoundManager* sound = mOwnerWindow ? mOwnerWindow->GetSoundManager() : nullptr;
    bool music = knob == mMusicKnob;
    // While sound is off the new volume is stored below but not sent to the sound manager.
    if (sound && !settings->soundOff)
        sound->SetCategoryVolume(music ? kSoundCategoryMusic : kSoundCategorySounds, v);
    if (music)
    {
        settings->musicVolume = v;
        OSLog("mMusic = %f", v);
    }
    else
    {
        settings->soundVolume = v;
        OSLog("mSound = %f", v);
    }
}
