#pragma once

#include <string>
#include <vector>

#include "engine/core/OSLog.h"

// Captures log lines for the lifetime of the object; the default sink returns afterwards.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> Lines() const;
    std::vector<std::string> Prefixes() const;
    bool Contains(const std::string& part) const;
};

// A fresh, empty folder under the test's data folder.
std::string MakeTestFolder(const std::string& name);
std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);
