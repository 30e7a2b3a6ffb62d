// Writes the sound effects, the music loops and the sound list under assets/audio/.
#include <thread>
#include <vector>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/audio/AudioCatalog.h"

namespace
{
bool GenerateAudio(const GenContext& context)
{
    // Every file is synthesised and encoded on a thread of its own; each depends only on its own entry,
    // so the bytes are the same as one after another.
    const int count = AudioCatalog::Count();
    std::vector<std::vector<uint8_t>> files((size_t)count);
    std::vector<std::thread> workers;
    for (int i = 0; i < count; i++)
        workers.emplace_back([&files, i]() { files[(size_t)i] = AudioCatalog::Encode(AudioCatalog::At(i)); });
    for (std::thread& worker : workers)
        worker.join();

    bool ok = true;
    for (int i = 0; i < count; i++)
    {
        const AudioCatalog::Entry& entry = AudioCatalog::At(i);
        const std::vector<uint8_t>& bytes = files[(size_t)i];
        if (bytes.empty())
        {
            GenLog("cannot encode sound %d (%s)", entry.mId, entry.mPath);
            ok = false;
            continue;
        }
        ok = context.WriteBytes(entry.mPath, bytes.data(), bytes.size()) && ok;
    }
    return context.WriteText(AudioCatalog::kListPath, AudioCatalog::ListJson()) && ok;
}

GenRegistration sAudio("audio", 300, GenerateAudio);
} // namespace
