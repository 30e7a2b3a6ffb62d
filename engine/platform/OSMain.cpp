/*
 * Brings the process up and down in a fixed order. The host is started and installed before the
 * hooks, the crash handler and the application, because the application's services reach it
 * through OSGetHost. Teardown deletes the application first, then clears the hooks and host
 * pointer.
 */
#include "engine/platform/OSMain.h"

#include "engine/core/OSFiles.h"
#include "engine/core/OSMessageBox.h"
#include "engine/platform/CreateGameWindow.h"
#include "engine/platform/OSApplication.h"
#include "engine/platform/OSCrashDump.h"
#include "engine/platform/host/OSSDLHost.h"

int RunApplication()
{
    OSApplication* application = new OSApplication(&CreateGameWindow);
    int result = 1;
    if (application->Init())
        result = application->Run();
    delete application;
    return result;
}

int OSMain()
{
    OSSDLHost host;
    if (!host.Init())
        return 1;
    OSSetHost(&host);
    OSSetMessageBoxHook(&OSHostMessageBoxHook);
    OSSetOpenURLHook(&OSSDLHost::OpenURL);
    OSLoadDumpWriter();
    OSInstallCrashHandler();
    int result = RunApplication();
    OSSetMessageBoxHook(nullptr);
    OSSetOpenURLHook(nullptr);
    OSSetHost(nullptr);
    host.Shutdown();
    return result;
}
