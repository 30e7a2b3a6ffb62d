/*
 * Stores the process-wide host pointer without owning it, and answers message boxes with Cancel or
 * OK while none is installed.
 */
#include "engine/platform/host/OSHost.h"

#include "engine/core/OSMessageBox.h"

namespace
{
OSHost* gHost = nullptr;
}

OSHost::~OSHost() {}

OSHost* OSGetHost()
{
    return gHost;
}

void OSSetHost(OSHost* host)
{
    gHost = host;
}

int OSHostMessageBoxHook(const char* text, const char* caption, int type)
{
    if (!gHost)
        return type == OS_MB_YESNOCANCEL ? OS_IDCANCEL : OS_IDOK;
    return gHost->MessageBox(text, caption, type, OS_MB_ICONNONE);
}
