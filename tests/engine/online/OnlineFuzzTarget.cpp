/*
 * Feeds one fuzzer input to three readers of outside data: the image cache file, the cached banner
 * list and the score reply. Each run rewrites both files in one folder, loads the cache, then
 * starts the banner manager on the same folder, and last parses the raw input. There are no
 * assertions, so trouble shows as a crash, a hang or a sanitizer report.
 */
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "../render/RecordingGL.h"
#include "OnlineTestSupport.h"
#include "engine/core/IGJSONData.h"
#include "engine/core/OSLog.h"
#include "engine/online/IGBannersManager.h"
#include "engine/online/IGTolGTRequestTopsCommand.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGImageCache.h"
#include "engine/render/IGTextureManager.h"

namespace
{
void QuietSink(const char*, const char*) {}
} // namespace

// The input up to its first zero byte is the cached banner list, the rest the image cache
// file; the whole input is also read as a score-service reply.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // Static, so one folder serves the whole process and each run overwrites the files of the run
    // before.
    static TempFolder folder;
    OSSetLogSink(QuietSink);

    const char* text = reinterpret_cast<const char*>(data);
    const void* zero = size ? memchr(data, 0, size) : nullptr;
    // For the five bytes a, b, zero, c, d listSize is 2: the list is "ab" and the cache file gets
    // 5 - 2 - 1 = 2 bytes, "cd".
    size_t listSize = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - data) : size;
    WriteBytes(folder.File("banners.xml"), std::string(text, listSize));
    WriteBytes(folder.File("moregames.dat"),
               zero ? std::string(text + listSize + 1, size - listSize - 1) : std::string());

    {
        // A fixed clock keeps the seeds' time stamps young.
        IGImageCache cache(folder.File("moregames.dat").c_str(), 86400);
        cache.SetClock([]() -> u32 { return 1766000100u; });
        cache.Load();
        cache.HasImage("b1");
        cache.GetImage("b2");
    }
    {
        ClearGLCalls();
        IGGraphics2D graphics(RecordingGL());
        IGTextureManager textures(&graphics);
        RecordingListener listener;
        IGBannersManager manager(&graphics, &textures, IGString("3"), IGString("3"), 510, 350);
        manager.SetFileFolder(folder.Path().c_str());
        manager.SetListener(&listener);
        manager.InitAtlas(folder.File("missing_local.xml").c_str());
        manager.Start();
        // Goes from -1 up to the count itself, so one index beyond each end is asked for too.
        for (int i = -1; i <= manager.GetBannersCount(); i++)
            manager.GetBannerURL(i, "3");
        ClearGLCalls();
    }

    IGJSONData tops(nullptr);
    IGTolGTRequestTopsCommand::ParseTops(IGString(text, static_cast<int>(size)), tops);

    OSSetLogSink(nullptr);
    return 0;
}
