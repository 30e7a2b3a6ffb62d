#pragma once

enum
{
    OS_MB_OK = 0,
    OS_MB_YESNOCANCEL = 3
};

enum
{
    OS_IDOK = 1,
    OS_IDCANCEL = 2,
    OS_IDYES = 6,
    OS_IDNO = 7
};

typedef int (*OSMessageBoxHook)(const char* text, const char* caption, int type);

// Shows a modal box through the installed hook and returns the answer. Without a hook the
// text is logged and the answer is OS_IDOK (OS_IDCANCEL for Yes/No/Cancel).
int OSMessageBox(const char* text, const char* caption, int type);

// The host layer installs the real box at start-up; tests install a recorder. Null restores the default.
void OSSetMessageBoxHook(OSMessageBoxHook hook);
