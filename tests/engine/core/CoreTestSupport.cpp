/*
 * Shared helpers for the core tests. A LogCapture routes log output into buffers that belong to
 * the whole program, so only one may be alive at a time. The data folder is settled while static
 * objects are built, before a test runs, and MakeTestFolder relies on it.
 */
#include "CoreTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include <gtest/gtest.h>

namespace
{
std::mutex gCaptureMutex;
std::vector<std::string> gLines;
std::vector<std::string> gPrefixes;

void CaptureSink(const char* prefix, const char* message)
{
    std::lock_guard<std::mutex> lock(gCaptureMutex);
    gPrefixes.push_back(prefix);
    gLines.push_back(message);
}

// Keeps a test run from touching the real user folders when started outside ctest.
struct DataFolderGuard
{
    DataFolderGuard()
    {
        const char* xdg = getenv("XDG_DATA_HOME");
        // A relative path is treated like a missing one and replaced.
        if (!xdg || xdg[0] != '/')
        {
            std::string folder = (std::filesystem::temp_directory_path() / "calvento-core-tests").string();
            setenv("XDG_DATA_HOME", folder.c_str(), 1);
        }
    }
} gDataFolderGuard;
} // namespace

LogCapture::LogCapture()
{
    {
        // Clearing comes before the sink is installed, so nothing logged afterwards is lost.
        std::lock_guard<std::mutex> lock(gCaptureMutex);
        gLines.clear();
        gPrefixes.clear();
    }
    OSSetLogSink(CaptureSink);
}

LogCapture::~LogCapture()
{
    OSSetLogSink(nullptr);
}

std::vector<std::string> LogCapture::Lines() const
{
    // Returns a copy made under the lock, so the caller can go through it while other threads log.
    std::lock_guard<std::mutex> lock(gCaptureMutex);
    return gLines;
}

std::vector<std::string> LogCapture::Prefixes() const
{
    std::lock_guard<std::mutex> lock(gCaptureMutex);
    return gPrefixes;
}

bool LogCapture::Contains(const std::string& part) const
{
    for (const std::string& line : Lines())
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

std::string MakeTestFolder(const std::string& name)
{
    std::filesystem::path folder = std::filesystem::path(getenv("XDG_DATA_HOME")) / "core-test-files" / name;
    // Clears what an earlier run left. Two tests using the same name would delete each other's
    // files.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
