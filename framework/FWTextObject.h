#pragma once
#include "engine/core/IGWString.h"
#include "engine/render/IGRestoreListener.h"
#include "framework/FWAttributes.h"
#include "framework/FWSceneObject.h"

class IGFont;
class IGTexture;
class IGTextureManager;

// A scene object that shows a 16-bit text in a bitmap font inside a box. The text is drawn every
// frame after the object's quad, at the unscaled size.
class FWTextObject : public FWSceneObject, public IGRestoreListener
{
public:
    // Largest box side a file may ask for, in design units.
    static constexpr int kMaxBoxSide = 4096;
    // Largest pivot coordinate (either sign) a file may give; larger values are clamped.
    static constexpr int kMaxPivot = 1 << 24;

    FWTextObject();
    const char* GetClassName() const override;
    // Releases the text texture to the texture manager that made it.
    ~FWTextObject() override;
    bool Save(IGStream* stream) override;
    bool Load(IGStream* stream) override;
    bool LoadFromXML(OSXMLElement* element) override;
    void OnRestore(IGTexture* texture) override;

    // UTF-8 in.
    void SetText(const IGString& text);
    void CreateTextMesh();
    void UpdateGeometry();
    void DrawText();

    char mHAlign;
    char mVAlign;
    IGWString mText;
    s32 mBoxWidth, mBoxHeight;
    IGFont* mFont;                     // not owned
    IGTexture* mTextTexture;           // released through mTextureManager
    IGTextureManager* mTextureManager; // not owned
    FWColor mColor;
    float mPivotX, mPivotY;
};
