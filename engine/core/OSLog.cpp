/*
 * Formats each message into one static buffer and passes it, with a time prefix, to the current
 * sink. One mutex guards the buffer, the sink and the clock, and is held while both callbacks run;
 * it isn't recursive, so neither may log or set a hook.
 */
#include "engine/core/OSLog.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace
{
const int kLogBufferSize = 64000;

void DefaultSink(const char* prefix, const char* message)
{
    fputs(prefix, stderr);
    fputs(message, stderr);
}

void DefaultClock(int* hour, int* minute, int* second)
{
    time_t now = time(nullptr);
    struct tm local;
    if (localtime_r(&now, &local))
    {
        *hour = local.tm_hour;
        *minute = local.tm_min;
        *second = local.tm_sec;
    }
    else
    {
        *hour = *minute = *second = 0;
    }
}

// Never destroyed, so logging stays safe while static destructors run at exit.
std::mutex& LogMutex()
{
    // Created on first use, so logging also works from constructors of other static objects.
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

OSLogSink gSink = DefaultSink;
OSLogClock gClock = DefaultClock;
char gMessage[kLogBufferSize];
} // namespace

void OSSetLogSink(OSLogSink sink)
{
    std::lock_guard<std::mutex> lock(LogMutex());
    gSink = sink ? sink : DefaultSink;
}

void OSSetLogClock(OSLogClock clock)
{
    std::lock_guard<std::mutex> lock(LogMutex());
    gClock = clock ? clock : DefaultClock;
}

void OSLogV(const char* format, va_list args)
{
    std::lock_guard<std::mutex> lock(LogMutex());
    if (!format)
        return;
    int written = vsnprintf(gMessage, sizeof(gMessage), format, args);
    int length = 0;
    // vsnprintf returns the untruncated length, so a result of 64000 or more is lowered to the
    // 63999 characters stored.
    if (written > 0)
        length = written < kLogBufferSize ? written : kLogBufferSize - 1;
    else
        gMessage[0] = 0;
    // Both the line break and a new terminator must fit: length 63998 is the last that gets them.
    if (length + 2 <= kLogBufferSize)
    {
        gMessage[length] = '\n';
        gMessage[length + 1] = 0;
    }
    int hour = 0, minute = 0, second = 0;
    gClock(&hour, &minute, &second);
    char prefix[32];
    snprintf(prefix, sizeof(prefix), "%.2d:%.2d:%.2d: ", hour, minute, second);
    gSink(prefix, gMessage);
}

void OSLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    OSLogV(format, args);
    va_end(args);
}
