/*
 * Manages text fields by id and routes typed characters and colour requests to them. Each service
 * keeps mFields and mIds in parallel, while the file-level list and focus pointer are shared by
 * the whole process. CreateField adds to both lists; the other id-based calls go through the id
 * list and ignore an unknown id or report it by their result. FocusField picks the field that
 * HandleChar feeds, and DestroyField takes a field out of the shared state before freeing it.
 */
#include "engine/platform/OSTextInputs.h"

#include "engine/platform/OSTextFieldWrapper.h"
#include "engine/platform/host/OSHost.h"

namespace
{
IGVector<OSTextFieldWrapper*> gAllFields;
int gNextControlId = 300;
OSTextFieldWrapper* gFocusedField = nullptr;

// Expects a channel from 0 to 1 and cuts off the fraction: 0.5 becomes 127.
u8 ToByte(float channel)
{
    return static_cast<u8>(static_cast<int>(channel * 255.0f));
}
} // namespace

OSTextInputs::OSTextInputs(OSWindowHandle parent, OSModuleHandle module) : mLastId(0), mParent(parent), mModule(module)
{
}

OSTextInputs::~OSTextInputs()
{
    for (int i = 0; i < mFields.Count(); i++)
        DestroyField(mFields[i]);
    mFields.Clear();
    mIds.Clear();
}

void OSTextInputs::ResetControlIds()
{
    gNextControlId = 300;
}

OSLPARAM OSTextInputs::ControlOf(const OSTextFieldWrapper* field)
{
    // The field's address serves as its control value, which OnCtlColor compares against.
    return reinterpret_cast<OSLPARAM>(field);
}

OSTextFieldWrapper* OSTextInputs::FieldOf(int id)
{
    for (int i = 0; i < mIds.Count(); i++)
        if (mIds[i] == id)
            return mFields[i];
    return nullptr;
}

OSTextFieldWrapper* OSTextInputs::CreateEditControl(int x, int y, int width, int height, int fontHeight, int alignment)
{
    OSTextFieldWrapper* field = new OSTextFieldWrapper();
    field->mParent = mParent;
    field->mX = x;
    field->mY = y;
    field->mWidth = width;
    field->mHeight = height;
    field->mFontHeight = fontHeight;
    field->mAlignment = alignment;
    field->mControlId = gNextControlId;
    // Control ids run 300, 304, 308 and so on, apart from the ids CreateField returns.
    gNextControlId += 4;
    gAllFields.PushBack(field);
    return field;
}

void OSTextInputs::DestroyField(OSTextFieldWrapper* field)
{
    // The focus and the shared list must let go of the field before the delete, or HandleChar and
    // OnCtlColor would follow a dangling pointer.
    if (gFocusedField == field)
    {
        gFocusedField = nullptr;
        if (OSHost* host = OSGetHost())
            host->StopTextInput();
    }
    int position = gAllFields.IndexOf(field);
    if (position >= 0)
        gAllFields.Remove(position);
    delete field;
}

int OSTextInputs::CreateField(float x, float y, float width, float height, int fontHeight, int, int alignment, int, int)
{
    if (OSHost* host = OSGetHost())
        host->SetClassBackground(mParent, 232, 206, 143);
    OSTextFieldWrapper* field = CreateEditControl(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                                                  static_cast<int>(height), fontHeight, alignment);
    mFields.PushBack(field);
    // Ids start at 1 and are not reused after a removal, unlike list positions.
    mLastId++;
    mIds.PushBack(mLastId);
    return mLastId;
}

void OSTextInputs::RemoveField(int id)
{
    for (int i = 0; i < mIds.Count(); i++)
    {
        if (mIds[i] != id)
            continue;
        DestroyField(mFields[i]);
        // Both lists drop the same position, which keeps FieldOf's pairing of id and field right.
        mFields.Remove(i);
        mIds.Remove(i);
        return;
    }
}

const char* OSTextInputs::GetText(int id)
{
    OSTextFieldWrapper* field = FieldOf(id);
    // The pointer belongs to the field's mText: the next read replaces it and removing the field
    // frees it.
    return field ? field->ReadText() : nullptr;
}

void OSTextInputs::SetText(int id, const IGString& text)
{
    if (OSTextFieldWrapper* field = FieldOf(id))
        field->mControlText = text;
}

void OSTextInputs::SetTextColor(int id, float r, float g, float b)
{
    OSTextFieldWrapper* field = FieldOf(id);
    if (!field)
        return;
    field->mTextColor[0] = ToByte(r);
    field->mTextColor[1] = ToByte(g);
    field->mTextColor[2] = ToByte(b);
}

void OSTextInputs::SetBackgroundColor(int id, float r, float g, float b)
{
    if (OSTextFieldWrapper* field = FieldOf(id))
        field->SetBackground(ToByte(r), ToByte(g), ToByte(b));
}

// Nothing native to repaint: the GL picture is drawn again every pass.
void OSTextInputs::MoveField(int id, float x, float y)
{
    OSTextFieldWrapper* field = FieldOf(id);
    if (!field)
        return;
    field->mX = static_cast<int>(x);
    field->mY = static_cast<int>(y);
}

void OSTextInputs::SetMaxLength(int id, int n)
{
    if (OSTextFieldWrapper* field = FieldOf(id))
        field->mMaxLength = n;
}

void OSTextInputs::Reserved8(int, int) {}

int OSTextInputs::IndexOfField(int id)
{
    for (int i = 0; i < mIds.Count(); i++)
        if (mIds[i] == id)
            return i;
    return mIds.Count();
}

void OSTextInputs::FocusField(int id)
{
    OSTextFieldWrapper* field = FieldOf(id);
    if (!field)
        return;
    // An unknown id returns earlier, so the previous field keeps the focus.
    gFocusedField = field;
    if (OSHost* host = OSGetHost())
        host->StartTextInput();
}

void OSTextInputs::SetOrientation(float) {}

bool OSTextInputs::Reserved12()
{
    return false;
}

bool OSTextInputs::HandleChar(u32 code)
{
    if (!gFocusedField)
        return false;
    gFocusedField->OnChar(code);
    return true;
}

bool OSTextInputs::OnCtlColor(OSWPARAM, OSLPARAM control, OSLRESULT* brush)
{
    for (int i = 0; i < gAllFields.Count(); i++)
    {
        if (ControlOf(gAllFields[i]) != control)
            continue;
        *brush = gAllFields[i]->Brush();
        return true;
    }
    return false;
}
