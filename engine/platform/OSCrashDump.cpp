/*
 * Asks the user what to do after a fatal signal and writes the crash report they choose.
 * OSInstallCrashHandler points the signals at CrashSignalHandler, which fills an OSCrashInfo and
 * passes it through CrashDumpFilter and WriteCrashDump to the writer held in gDumpWriter. That
 * pointer starts out null, so OSLoadDumpWriter or OSSetDumpWriter must run before a crash for a
 * report to have any content. gInCrash lets the crash path run at most once per process.
 */
#include "engine/platform/OSCrashDump.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/OSMessageBox.h"
#include "engine/platform/host/OSHost.h"

const char* const kCrashQuestion =
    "Error occured! Press \"Yes\" for create full dump( large size ),\"No\" for create mini dump or \"Cancel\" "
    "not create dump;Please send crash.mdp to developers! Thank you.... ";
const char* const kCrashDumpFile = "crash.mdmp";

namespace
{
OSDumpWriter gDumpWriter = nullptr;
// Set on the first entry to CrashSignalHandler and not cleared again; the process ends from there.
volatile sig_atomic_t gInCrash = 0;
// The handler's own stack, so a stack overflow can still be reported.
alignas(16) char gAlternateStack[256 * 1024];
const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// write() may take only part of the data, so pointer and size move on by what it took: if 60 of
// 100 bytes go out, the next turn offers the other 40. A size of zero succeeds without a write.
bool WriteAll(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0)
    {
        ssize_t n = write(fd, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteText(int fd, const char* format, ...) __attribute__((format(printf, 2, 3)));
// vsnprintf returns the length the whole text would have had, so a 300-character result is cut to
// the 255 that fit in front of the terminator.
bool WriteText(int fd, const char* format, ...)
{
    char line[256];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    if (n < 0)
        return false;
    return WriteAll(fd, line, static_cast<size_t>(n) < sizeof(line) ? static_cast<size_t>(n) : sizeof(line) - 1);
}

// Reads /proc/self/maps line by line through a fixed buffer (no allocation in a crash).
class MapsReader
{
public:
    MapsReader() : mFd(open("/proc/self/maps", O_RDONLY | O_CLOEXEC)), mStart(0), mEnd(0) {}
    ~MapsReader()
    {
        if (mFd >= 0)
            close(mFd);
    }
    bool IsOpen() const { return mFd >= 0; }
    // The next line without its line break; false at the end.
    bool Next(char* line, size_t size)
    {
        // Bytes between mStart and mEnd belong to later lines and wait there for the next call.
        // Characters past size - 1 are dropped up to the line break, so an overlong line is cut
        // rather than split in two. The size must be at least 1 for the terminator.
        size_t length = 0;
        for (;;)
        {
            if (mStart == mEnd)
            {
                ssize_t n = read(mFd, mBuffer, sizeof(mBuffer));
                if (n <= 0)
                {
                    // A last line without a line break is still returned; the call after it finds
                    // length 0 and reports the end.
                    line[length] = 0;
                    return length > 0;
                }
                mStart = 0;
                mEnd = static_cast<size_t>(n);
            }
            char c = mBuffer[mStart++];
            if (c == '\n')
            {
                line[length] = 0;
                return true;
            }
            if (length + 1 < size)
                line[length++] = c;
        }
    }

private:
    int mFd;
    char mBuffer[4096];
    size_t mStart, mEnd;
};

void CrashSignalHandler(int signal, siginfo_t* signalInfo, void* context)
{
    // A different fatal signal raised while the first is being handled lands here and ends the
    // process without a second question.
    if (gInCrash)
        _exit(128 + signal);
    gInCrash = 1;
    OSCrashInfo info;
    info.mSignal = signal;
    info.mAddress = signalInfo ? signalInfo->si_addr : nullptr;
    info.mThreadId = static_cast<int>(syscall(SYS_gettid));
    info.mContext = context;
    CrashDumpFilter(&info);
    // _exit skips the atexit handlers and static destructors, which would run on broken state.
    // SIGSEGV, 11 on Linux, gives exit code 139.
    _exit(128 + signal);
}

// A quit message waiting in the queue would close the box at once on the original system;
// it is held back while a box shows and put back afterwards.
bool TakePendingQuit(OSHost* host, OSMessage* quit)
{
    return host->PeekMessage(quit, nullptr, OS_WM_QUIT, OS_WM_QUIT, true);
}
} // namespace

OSDumpWriter OSGetDumpWriter()
{
    return gDumpWriter;
}

void OSSetDumpWriter(OSDumpWriter writer)
{
    gDumpWriter = writer;
}

void OSLoadDumpWriter()
{
    gDumpWriter = &OSWriteProcessDump;
}

bool OSWriteProcessDump(int fd, OSDumpType type, const OSCrashInfo* info)
{
    bool ok = WriteText(fd, "Calvento crash report\n") &&
              WriteText(fd, "signal %d (%s)\n", info->mSignal, strsignal(info->mSignal)) &&
              WriteText(fd, "address %p\n", info->mAddress) && WriteText(fd, "thread %d\n", info->mThreadId) &&
              WriteText(fd, "dump %s\n\nbacktrace\n", type == OS_DUMP_FULL_MEMORY ? "full" : "normal");
    if (!ok)
        return false;
    void* frames[64];
    int count = backtrace(frames, 64);
    // Writes straight to the descriptor, where backtrace_symbols would allocate its result.
    backtrace_symbols_fd(frames, count, fd);

    MapsReader maps;
    if (!maps.IsOpen() || !WriteText(fd, "\nmemory map\n"))
        return false;
    char line[512];
    while (maps.Next(line, sizeof(line)))
        if (!WriteAll(fd, line, strlen(line)) || !WriteAll(fd, "\n", 1))
            return false;
    if (type != OS_DUMP_FULL_MEMORY)
        return true;

    // The first reader has run to the end of the map, so the regions need a fresh one.
    MapsReader regions;
    if (!regions.IsOpen())
        return false;
    while (regions.Next(line, sizeof(line)))
    {
        unsigned long start = 0, end = 0;
        char permissions[8] = {0};
        if (sscanf(line, "%lx-%lx %7s", &start, &end, permissions) != 3)
            continue;
        // A region marked rw-p passes; r-xp and ---p are left out.
        if (permissions[0] != 'r' || permissions[1] != 'w')
            continue;
        // From here on the file mixes text with raw bytes: each region's memory follows its own
        // heading line.
        if (!WriteText(fd, "\nregion %lx-%lx\n", start, end))
            return false;
        // A page that cannot be read is skipped: write() reports it instead of faulting.
        for (unsigned long page = start; page < end; page += 4096)
        {
            unsigned long size = end - page < 4096 ? end - page : 4096;
            if (write(fd, reinterpret_cast<const void*>(page), size) < 0)
                continue;
        }
    }
    return true;
}

bool OSInstallCrashHandler()
{
    // The first backtrace loads its unwinder; done now, not inside a crash.
    void* frame[1];
    backtrace(frame, 1);

    stack_t stack;
    memset(&stack, 0, sizeof(stack));
    stack.ss_sp = gAlternateStack;
    stack.ss_size = sizeof(gAlternateStack);
    // An alternate stack belongs to the calling thread alone, so this has to run on the thread
    // whose stack overflow is to be caught.
    if (sigaltstack(&stack, nullptr) != 0)
        return false;
    struct sigaction action;
    memset(&action, 0, sizeof(action));
    action.sa_sigaction = &CrashSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    bool ok = true;
    // sigaction stands before the && so that the remaining signals are still installed after one
    // has failed.
    for (int signal : kFatalSignals)
        ok = sigaction(signal, &action, nullptr) == 0 && ok;
    return ok;
}

int CrashDumpFilter(const OSCrashInfo* info)
{
    OSHost* host = OSGetHost();
    if (!host)
        return OS_EXCEPTION_EXECUTE_HANDLER;
    OSMessage quit;
    bool hadQuit = TakePendingQuit(host, &quit);
    int answer = host->MessageBox(kCrashQuestion, "Error", OS_MB_YESNOCANCEL, OS_MB_ICONINFORMATION);
    // The message was taken off the queue, so it is posted anew with the exit code it carried.
    if (hadQuit)
        host->PostQuitMessage(static_cast<int>(quit.mWParam));

    OSDumpType type;
    if (answer == OS_IDYES)
        type = OS_DUMP_FULL_MEMORY;
    else if (answer == OS_IDNO)
        type = OS_DUMP_NORMAL;
    else
        return OS_EXCEPTION_EXECUTE_HANDLER;

    // Truncated, so a shorter dump leaves no tail of an older one; never through a link.
    int fd = open(kCrashDumpFile, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return OS_EXCEPTION_EXECUTE_HANDLER;
    WriteCrashDump(fd, type, info);
    close(fd);
    return OS_EXCEPTION_EXECUTE_HANDLER;
}

// Without a writer this returns false silently; a writer that fails also brings up an error box.
bool WriteCrashDump(int fd, OSDumpType type, const OSCrashInfo* info)
{
    if (!gDumpWriter)
        return false;
    bool ok = gDumpWriter(fd, type, info);
    if (!ok)
        ShowErrorBox("crash dump can not be created or saved!");
    return ok;
}

void ShowErrorBox(const char* text)
{
    OSHost* host = OSGetHost();
    if (!host)
        return;
    OSMessage quit;
    bool hadQuit = TakePendingQuit(host, &quit);
    host->MessageBox(text, "Error", OS_MB_OK, OS_MB_ICONINFORMATION);
    if (hadQuit)
        host->PostQuitMessage(static_cast<int>(quit.mWParam));
}
