/*
 * Passes a message box request to the hook, or logs it and answers at once, so code without a user
 * interface never waits.
 */
#include "engine/core/OSMessageBox.h"

#include "engine/core/OSLog.h"

namespace
{
OSMessageBoxHook gMessageBoxHook = nullptr;
}

void OSSetMessageBoxHook(OSMessageBoxHook hook)
{
    gMessageBoxHook = hook;
}

int OSMessageBox(const char* text, const char* caption, int type)
{
    if (gMessageBoxHook)
        return gMessageBoxHook(text, caption, type);
    OSLog("%s: %s", caption ? caption : "", text ? text : "");
    return type == OS_MB_YESNOCANCEL ? OS_IDCANCEL : OS_IDOK;
}
