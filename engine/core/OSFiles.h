#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"

class IGNetConnectionHandler;

// The whole file with a terminator added (new[]; delete[]); null when missing, empty or short.
char* OSReadTextFile(const char* path);
// The whole file (malloc; free); false with size 0 and data null when missing, empty or short.
bool OSReadFile(const char* path, int* size, u8** data);
// Atomic replace: a temporary file in the same folder, checked writes, flush and fsync, rename.
// False and a log line on failure; the old file is then untouched. The first write of a path in a
// process removes the temporary files an interrupted write of that path left.
bool OSWriteFile(const char* path, const void* data, int size);
// OSWriteFile without the folder sync: a batch of writes in one folder ends with one OSSyncFolder.
bool OSWriteFileUnsynced(const char* path, const void* data, int size);
// Makes the renames and links done in the folder durable; false and a log line on failure.
bool OSSyncFolder(const char* folder);
// Atomically makes `to` a second name of the file `from` (nothing is copied; no folder sync). Where
// the file system has no hard links, data (the bytes of `from`) is written to `to` instead.
bool OSKeepCopy(const char* from, const char* to, const void* data, int size);
// Removes the temporary files an interrupted write left in folder: ".<stem>*.XXXXXX", the names
// OSWriteFile and OSKeepCopy give them. Returns how many went.
int OSRemoveTemporaryFiles(const char* folder, const char* stem);

bool OSRemoveFile(const char* path);
bool OSFileExists(const char* path);

// $XDG_DATA_HOME when absolute, else $HOME/.local/share, else "."; created when missing.
IGString OSGetAppDataFolder();
IGString OSGetMakerName();
IGString OSGetProductName();
// appdata/Tolvane/Calvento
IGString OSGetDataFolder();
// Creates the maker and the data folder, logging each failure; true when this call created the data folder.
bool OSCreateUserDataFolder();
// Both return the same static buffer, rewritten by each call: copy the path before asking for another.
const char* OSGetGlobalPrefsPath();
const char* OSGetIndexedGlobalPrefsPath(int n);
// Whether "prefs.db" in the working folder opens for reading.
bool OSPrefsDBExists();
IGString OSMakeString(const char* text);
IGString OSEmptyString();

// Hands an absolute http/https address without control characters to the opener hook;
// anything else is logged and dropped.
void OSOpenURL(const char* url);
typedef void (*OSOpenURLHook)(const char* url);
// Null restores the default (xdg-open, detached, no shell).
void OSSetOpenURLHook(OSOpenURLHook hook);
bool OSIsOpenableURL(const char* url);

// Calls handler->OnComplete with a node keyed "internet" before returning; null is ignored.
void OSCheckInternetConnection(IGNetConnectionHandler* handler);

// Fault injection for the atomic write (tests): the hook returns true to make that step fail.
enum OSFileStep
{
    kFileStepOpen,
    kFileStepWrite,
    kFileStepFlush,
    kFileStepSync,
    kFileStepClose,
    kFileStepRename,
    kFileStepLink
};
typedef bool (*OSFileFaultHook)(OSFileStep step, const char* path);
void OSSetFileFaultHook(OSFileFaultHook hook);
