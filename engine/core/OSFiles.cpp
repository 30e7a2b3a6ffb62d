/*
 * Reads and replaces whole files, finds the per-user data folder and hands web addresses to a
 * desktop opener. A write goes to a hidden temporary file beside its target and takes the target's
 * name only after its bytes are synced, so the target holds either the old or the new content.
 * OSWriteFile, OSWriteFileUnsynced and the fallback of OSKeepCopy share WriteReplacing for this.
 * The fault hook, the opener hook and the prefs path buffer are process-wide and have no lock.
 */
#include "engine/core/OSFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/IGJSONData.h"
#include "engine/core/IGNetConnectionHandler.h"
#include "engine/core/OSLog.h"

namespace
{
OSFileFaultHook gFaultHook = nullptr;

// Without a hook no step fails. Most callers test this before the real call, so an injected
// failure skips that call.
bool StepFails(OSFileStep step, const char* path)
{
    return gFaultHook && gFaultHook(step, path);
}

// Windows error numbers for the errno values the folder log reports.
int FolderErrorCode(int error)
{
    switch (error)
    {
    case EEXIST: return 183; // ERROR_ALREADY_EXISTS
    case ENOENT: return 3;   // ERROR_PATH_NOT_FOUND
    case EACCES: return 5;   // ERROR_ACCESS_DENIED
    // Other errors are logged as the plain errno value.
    default: return error;
    }
}

// mkdir -p; true when the folder exists afterwards.
bool MakeFolders(const IGString& path)
{
    if (path.IsEmpty())
        return false;
    IGString partial;
    for (int i = 0; i < path.mLength; i++)
    {
        // "/home/u/.local" makes "/home" and "/home/u" here and the full path after the loop; i >
        // 0 skips the root slash, which would give an empty name.
        if (path.mText[i] == '/' && i > 0)
        {
            partial = IGString(path.mText, i);
            mkdir(partial.CStr(), 0755);
        }
    }
    // The mkdir results are ignored because an existing folder makes them fail too; the stat below
    // decides.
    mkdir(path.CStr(), 0755);
    struct stat info;
    return stat(path.CStr(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Shared by both path operations, so an earlier result changes with the next call.
char gPrefsPath[4096];

const char* SetPrefsPath(const IGString& path)
{
    // A path of 4096 bytes or more is logged, then cut to 4095 bytes and the terminator.
    if (path.mLength >= static_cast<int>(sizeof(gPrefsPath)))
        OSLog("OSGetGlobalPrefsPath: path too long: %s", path.CStr());
    snprintf(gPrefsPath, sizeof(gPrefsPath), "%s", path.CStr());
    return gPrefsPath;
}

void DefaultOpenURL(const char* url)
{
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(url), nullptr};
    pid_t child = fork();
    if (child < 0)
    {
        OSLog("OSOpenURL: fork failed, errno = %d", errno);
        return;
    }
    if (child == 0)
    {
        // Detach through a second child so the opener never becomes our zombie.
        setsid();
        // The first child exits at once, which ends the parent's waitpid quickly and leaves the
        // opener to be reaped by the system.
        if (fork() != 0)
            _exit(0);
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0)
        {
            dup2(devnull, 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execvp(program, argv);
        // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait before the child is reaped, so EINTR tries again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
}

OSOpenURLHook gOpenURLHook = DefaultOpenURL;

// "saves/a.dat" gives "saves", "a.dat" gives "." and "/a.dat" gives "/", so the result can always
// be opened as a folder name.
IGString FolderOf(const char* path)
{
    const char* slash = strrchr(path, '/');
    if (!slash)
        return IGString(".");
    if (slash == path)
        return IGString("/");
    return IGString(path, static_cast<int>(slash - path));
}

const char* BaseName(const char* path)
{
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The temporary file of a write to path: ".<name>.XXXXXX" beside it (mkstemp fills the X's).
IGString TemporaryPattern(const IGString& folder, const char* path)
{
    // "saves/a.dat" gives "saves/.a.dat.XXXXXX". Staying in the target's folder keeps the later
    // rename within one file system, where it can replace the target in one step.
    return folder + IGString("/.") + IGString(BaseName(path)) + IGString(".XXXXXX");
}

// Accepts a dot, exactly six letters or digits, and the end of the string. A shorter suffix stops
// at its terminator, which is neither letter nor digit.
bool IsTemporarySuffix(const char* suffix)
{
    if (*suffix++ != '.')
        return false;
    for (int i = 0; i < 6; i++)
    {
        char c = suffix[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return suffix[6] == 0;
}

bool SyncFolder(const IGString& folder)
{
    // A rename changes the folder's entries, so the folder itself has to be synced for the new
    // name to survive a power loss.
    int folderFd = open(folder.CStr(), O_RDONLY | O_DIRECTORY);
    if (folderFd < 0)
        return false;
    bool ok = fsync(folderFd) == 0;
    close(folderFd);
    return ok;
}

// Exact: only the temporary files of the file named stem itself.
int RemoveTemporaries(const char* folder, const char* stem, bool exact)
{
    // An empty stem would match the temporary files of other names too, so it removes nothing.
    if (!folder || !stem || !*stem)
        return 0;
    DIR* dir = opendir(*folder ? folder : ".");
    if (!dir)
        return 0;
    const size_t stemLength = strlen(stem);
    int removed = 0;
    while (struct dirent* entry = readdir(dir))
    {
        const char* name = entry->d_name;
        // For stem "a.dat" an exact match has 1 + 5 + 7 = 13 characters, as in ".a.dat.k3Xz9Q".
        // Without exact, ".a.dat.bak.k3Xz9Q" matches as well. The length test comes first because
        // it keeps name + length - 7 inside the string.
        const size_t length = strlen(name);
        // ".<stem>[more].XXXXXX"
        if (length < 1 + stemLength + 7 || (exact && length != 1 + stemLength + 7) || name[0] != '.' ||
            strncmp(name + 1, stem, stemLength) != 0 || !IsTemporarySuffix(name + length - 7))
            continue;
        IGString path = IGString(folder) + IGString("/") + IGString(name);
        if (unlink(path.CStr()) == 0)
            removed++;
    }
    closedir(dir);
    if (removed > 0)
        OSLog("OSRemoveTemporaryFiles: %d left-over temporary files of %s removed", removed, stem);
    return removed;
}

// Left-over temporary files come from an earlier run that was killed (a failed write removes its own),
// so each target is cleared at its first write in this process only.
void RemoveTemporariesOnce(const IGString& folder, const char* path)
{
    static std::mutex lock;
    static std::set<std::string> cleared;
    {
        // The lock covers only the set, not the folder scan. Paths are compared as text, so two
        // spellings of one file are each cleared once.
        std::lock_guard<std::mutex> guard(lock);
        if (!cleared.insert(std::string(path)).second)
            return;
    }
    RemoveTemporaries(folder.CStr(), BaseName(path), true);
}

// The atomic write without the folder sync.
bool WriteReplacing(const char* path, const void* data, int size)
{
    if (!path || !*path || size < 0 || (size > 0 && !data))
    {
        OSLog("OSWriteFile: bad arguments for %s", path ? path : "(null)");
        return false;
    }
    IGString folder = FolderOf(path);
    RemoveTemporariesOnce(folder, path);
    // mkstemp writes the chosen name into its argument, so it needs a writable copy.
    char* temp = strdup(TemporaryPattern(folder, path).CStr());
    if (!temp)
    {
        OSLog("OSWriteFile: out of memory for %s", path);
        return false;
    }
    int fd = StepFails(kFileStepOpen, path) ? (errno = EIO, -1) : mkstemp(temp);
    if (fd < 0)
    {
        OSLog("OSWriteFile: cannot create a temporary file for %s, errno = %d", path, errno);
        free(temp);
        return false;
    }
    struct stat old;
    // mkstemp creates the file readable by its owner only. The replacement takes over the old
    // file's permission bits, or 0644 when there is no old file.
    fchmod(fd, stat(path, &old) == 0 ? (old.st_mode & 07777) : 0644);
    FILE* file = fdopen(fd, "wb");
    // Names the first step that failed and stays null while all is well; later steps are then
    // skipped.
    const char* failed = nullptr;
    if (!file)
    {
        // Without a FILE nothing else would close the descriptor; otherwise fclose below closes
        // it.
        close(fd);
        failed = "open";
    }
    else
    {
        // The order matters: fflush moves stdio's buffer to the kernel, and fsync can only store
        // what the kernel already has. Both come before the rename, so the target's name never
        // moves to data that is still unwritten.
        if (size > 0 && (StepFails(kFileStepWrite, path) ||
                         fwrite(data, 1, static_cast<size_t>(size), file) != static_cast<size_t>(size)))
            failed = "write";
        else if (StepFails(kFileStepFlush, path) || fflush(file) != 0)
            failed = "flush";
        else if (StepFails(kFileStepSync, path) || fsync(fileno(file)) != 0)
            failed = "sync";
        // Runs after a failed step as well, since it releases the handle and the descriptor. Its
        // own failure counts only if no earlier step failed.
        bool closeFailed = fclose(file) != 0;
        if (!failed && (StepFails(kFileStepClose, path) || closeFailed))
            failed = "close";
    }
    // rename replaces the target in one step; anyone opening the path gets the whole old file or
    // the whole new one.
    if (!failed && (StepFails(kFileStepRename, path) || rename(temp, path) != 0))
        failed = "rename";
    if (failed)
    {
        OSLog("OSWriteFile: %s failed for %s, errno = %d", failed, path, errno);
        unlink(temp);
        free(temp);
        return false;
    }
    free(temp);
    return true;
}

// On success the caller owns the malloc'd buffer. extra bytes are reserved behind the content but
// not filled.
bool ReadWhole(const char* path, int extra, u8** data, int* size)
{
    *data = nullptr;
    *size = 0;
    if (!path)
        return false;
    FILE* file = fopen(path, "rb");
    if (!file)
        return false;
    bool ok = false;
    if (fseek(file, 0, SEEK_END) == 0)
    {
        long length = ftell(file);
        // An empty file counts as a failure. The upper bound keeps length + extra, and the size +
        // 1 of OSReadTextFile, within int range.
        if (length > 0 && length < 0x7FFFFFFF - extra && fseek(file, 0, SEEK_SET) == 0)
        {
            u8* buffer = static_cast<u8*>(malloc(static_cast<size_t>(length) + static_cast<size_t>(extra)));
            if (buffer && fread(buffer, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length))
            {
                *data = buffer;
                *size = static_cast<int>(length);
                ok = true;
            }
            else
            {
                free(buffer);
            }
        }
    }
    fclose(file);
    return ok;
}
} // namespace

void OSSetFileFaultHook(OSFileFaultHook hook)
{
    gFaultHook = hook;
}

char* OSReadTextFile(const char* path)
{
    u8* data = nullptr;
    int size = 0;
    if (!ReadWhole(path, 0, &data, &size))
        return nullptr;
    // The text is copied because its caller releases it with delete[], which must not be given
    // ReadWhole's malloc'd buffer.
    char* text = new (std::nothrow) char[static_cast<size_t>(size) + 1];
    if (text)
    {
        memcpy(text, data, static_cast<size_t>(size));
        text[size] = 0;
    }
    free(data);
    return text;
}

bool OSReadFile(const char* path, int* size, u8** data)
{
    int dummySize = 0;
    u8* dummyData = nullptr;
    // Either output may be null. ReadWhole writes through both, so locals take their place, and
    // unclaimed bytes are freed below.
    if (!size)
        size = &dummySize;
    if (!data)
        data = &dummyData;
    bool ok = ReadWhole(path, 0, data, size);
    if (data == &dummyData)
        free(dummyData);
    return ok;
}

bool OSWriteFile(const char* path, const void* data, int size)
{
    if (!WriteReplacing(path, data, size))
        return false;
    // Make the rename itself durable.
    SyncFolder(FolderOf(path));
    // The new content is already in place here, so a failed folder sync does not change the
    // result.
    return true;
}

bool OSWriteFileUnsynced(const char* path, const void* data, int size)
{
    return WriteReplacing(path, data, size);
}

bool OSSyncFolder(const char* folder)
{
    // No folder named means nothing to sync, which counts as success.
    if (!folder || !*folder || SyncFolder(IGString(folder)))
        return true;
    OSLog("OSSyncFolder: cannot sync %s, errno = %d", folder, errno);
    return false;
}

bool OSKeepCopy(const char* from, const char* to, const void* data, int size)
{
    if (!from || !to || !*from || !*to)
    {
        OSLog("OSKeepCopy: bad arguments");
        return false;
    }
    struct stat source, target;
    // Needed before the rename below: rename does nothing when both names already belong to one
    // file, and would leave the temporary name behind.
    if (stat(from, &source) == 0 && stat(to, &target) == 0 && source.st_dev == target.st_dev &&
        source.st_ino == target.st_ino)
        return true; // already the same file
    IGString folder = FolderOf(to);
    RemoveTemporariesOnce(folder, to);
    char* temp = strdup(TemporaryPattern(folder, to).CStr());
    if (!temp)
    {
        OSLog("OSKeepCopy: out of memory for %s", to);
        return false;
    }
    // mkstemp picks a free name; the link takes it over once the placeholder is gone.
    bool linked = false;
    int error = 0;
    // link refuses an existing name, so the placeholder has to go first. Another process can take
    // the name in that gap; EEXIST then picks a new one, up to four times in all.
    for (int attempt = 0; attempt < 4 && !linked; attempt++)
    {
        // mkstemp has overwritten the X's on an earlier round and accepts only a pattern that ends
        // in them.
        memcpy(temp + strlen(temp) - 6, "XXXXXX", 6);
        int fd = StepFails(kFileStepLink, to) ? (errno = EIO, -1) : mkstemp(temp);
        if (fd < 0)
        {
            error = errno;
            break;
        }
        close(fd);
        unlink(temp);
        linked = link(from, temp) == 0;
        error = linked ? 0 : errno;
        if (!linked && error != EEXIST)
            break;
    }
    if (!linked)
    {
        free(temp);
        // File systems without hard links get a written copy instead.
        if (error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP ||
            error == ENOSYS)
            return WriteReplacing(to, data, size);
        OSLog("OSKeepCopy: link failed for %s, errno = %d", to, error);
        return false;
    }
    // Linking straight to the target would fail if it exists; renaming the link over it replaces
    // it in one step.
    if (StepFails(kFileStepRename, to) || rename(temp, to) != 0)
    {
        OSLog("OSKeepCopy: rename failed for %s, errno = %d", to, errno);
        unlink(temp);
        free(temp);
        return false;
    }
    free(temp);
    return true;
}

int OSRemoveTemporaryFiles(const char* folder, const char* stem)
{
    return RemoveTemporaries(folder, stem, false);
}

bool OSRemoveFile(const char* path)
{
    return path && unlink(path) == 0;
}

bool OSFileExists(const char* path)
{
    struct stat info;
    return path && stat(path, &info) == 0;
}

IGString OSGetAppDataFolder()
{
    IGString folder;
    const char* xdg = getenv("XDG_DATA_HOME");
    const char* home = getenv("HOME");
    // A relative value is passed over, as it would depend on the working folder.
    if (xdg && xdg[0] == '/')
        folder = IGString(xdg);
    else if (home && home[0] == '/')
        folder = IGString(home) + IGString("/.local/share");
    else
        return IGString(".");
    // "/data//" becomes "/data", while "/" alone is kept.
    while (folder.mLength > 1 && folder.mText[folder.mLength - 1] == '/')
        folder = IGString(folder.mText, folder.mLength - 1);
    if (!MakeFolders(folder))
        return IGString(".");
    return folder;
}

IGString OSGetMakerName()
{
    return IGString("Tolvane");
}

IGString OSGetProductName()
{
    return IGString("Calvento");
}

IGString OSGetDataFolder()
{
    return OSGetAppDataFolder() + IGString("/") + OSGetMakerName() + IGString("/") + OSGetProductName();
}

bool OSCreateUserDataFolder()
{
    IGString maker = OSGetAppDataFolder() + IGString("/") + OSGetMakerName();
    // A failure here is only logged, since the maker folder often exists already; the second mkdir
    // decides the result.
    if (mkdir(maker.CStr(), 0755) != 0)
        OSLog("Create directory %s failed, GetLastError() = %d", maker.CStr(), FolderErrorCode(errno));
    IGString data = maker + IGString("/") + OSGetProductName();
    // An existing data folder also ends here, so false does not mean that the folder is missing.
    if (mkdir(data.CStr(), 0755) != 0)
    {
        OSLog("Create directory %s failed, GetLastError() = %d", data.CStr(), FolderErrorCode(errno));
        return false;
    }
    return true;
}

const char* OSGetGlobalPrefsPath()
{
    return SetPrefsPath(OSGetDataFolder() + IGString("/global_prefs.dat"));
}

const char* OSGetIndexedGlobalPrefsPath(int n)
{
    // Not through IGString::Format: callers may be formatting with its shared buffer.
    return SetPrefsPath(OSGetDataFolder() + IGString("/global_prefs_") + IGString::FromInt(n) + IGString(".dat"));
}

bool OSPrefsDBExists()
{
    FILE* file = fopen("prefs.db", "rb");
    if (!file)
        return false;
    fclose(file);
    return true;
}

IGString OSMakeString(const char* text)
{
    return IGString(text);
}

IGString OSEmptyString()
{
    return IGString();
}

bool OSIsOpenableURL(const char* url)
{
    if (!url)
        return false;
    const char* rest = nullptr;
    if (strncasecmp(url, "http://", 7) == 0)
        rest = url + 7;
    else if (strncasecmp(url, "https://", 8) == 0)
        rest = url + 8;
    if (!rest || *rest == 0 || *rest == '/')
        return false;
    // Read as unsigned so that UTF-8 bytes from 0x80 up don't turn negative and count as control
    // characters.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(url); *p; p++)
        if (*p < 0x20 || *p == 0x7F)
            return false;
    return true;
}

void OSSetOpenURLHook(OSOpenURLHook hook)
{
    gOpenURLHook = hook ? hook : DefaultOpenURL;
}

void OSOpenURL(const char* url)
{
    if (!OSIsOpenableURL(url))
    {
        OSLog("OSOpenURL: refused address");
        return;
    }
    gOpenURLHook(url);
}

void OSCheckInternetConnection(IGNetConnectionHandler* handler)
{
    if (!handler)
        return;
    // No connection is tried: the notice is built here and delivered on the caller's thread.
    IGJSONData notice("internet");
    handler->OnComplete(notice);
}
