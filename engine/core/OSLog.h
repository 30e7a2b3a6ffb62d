#pragma once

#include <cstdarg>

// Debug log: "hh:mm:ss: " prefix, the message and a line break, under a lock of its own;
// safe from any thread at any time, including during exit. Messages are cut below 64000 bytes.
void OSLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void OSLogV(const char* format, va_list args);

// Receives the prefix and the message (with its line break) as two strings, under the log's lock:
// a sink must not log.
typedef void (*OSLogSink)(const char* prefix, const char* message);
// Fills the local time of day used for the prefix.
typedef void (*OSLogClock)(int* hour, int* minute, int* second);

// Null restores the default (standard error; the local clock). For tests.
void OSSetLogSink(OSLogSink sink);
void OSSetLogClock(OSLogClock clock);
