#pragma once

// What a crash hands to the dump writer.
struct OSCrashInfo
{
    int mSignal;
    void* mAddress; // the faulting address the signal reports
    int mThreadId;
    void* mContext; // the signal's machine context; may be null
};

enum OSDumpType
{
    OS_DUMP_NORMAL = 0,     // report: signal, address, backtrace, memory map
    OS_DUMP_FULL_MEMORY = 2 // the report and the process's writable memory
};

// Writes a dump into the open file; false when it could not.
typedef bool (*OSDumpWriter)(int fd, OSDumpType type, const OSCrashInfo* info);

// The crash question, exactly as the user sees it.
extern const char* const kCrashQuestion;
// The file written in the working folder.
extern const char* const kCrashDumpFile;
// The result of CrashDumpFilter that lets the handler end the process.
const int OS_EXCEPTION_EXECUTE_HANDLER = 1;

// The dump writer in use; null means no dump can be written (the question is still asked).
OSDumpWriter OSGetDumpWriter();
void OSSetDumpWriter(OSDumpWriter writer);
// Makes the process's own writer the one in use.
void OSLoadDumpWriter();
// The process's own writer: a text report, followed by the writable memory for a full dump.
bool OSWriteProcessDump(int fd, OSDumpType type, const OSCrashInfo* info);

// Catches the fatal signals (segmentation fault, bus error, floating-point error, illegal
// instruction, abort; not the breakpoint trap) on an alternate stack: the question, the dump,
// then the process exits with 128 + the signal number.
bool OSInstallCrashHandler();

// Asks the question with a pending quit message held back, and writes "crash.mdmp" for Yes
// (full) or No (normal); Cancel writes nothing.
int CrashDumpFilter(const OSCrashInfo* info);
bool WriteCrashDump(int fd, OSDumpType type, const OSCrashInfo* info);
// An error box that shows even while a quit message is pending.
void ShowErrorBox(const char* text);
