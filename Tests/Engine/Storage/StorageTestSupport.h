/*
 * Gives a storage test a folder to take paths from, whole-file reads and writes for planting and
 * comparing contents, and a record of the log lines emitted meanwhile. Both classes act through
 * scope: the constructor creates the folder or registers the sink, and the destructor undoes it. A
 * capture therefore sees only what is logged after its declaration, so it has to come before the
 * code whose messages matter.
 */
#pragma once
// Small fixtures for the storage tests: a private temp folder and a log capture.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Log.h"

namespace storage_test {

// A fresh folder under /tmp, named after the running test and the process, removed afterwards.
class TempDir {
public:
    TempDir() {
        // Null when no test is running, so build this only inside a test body or fixture.
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        _path = std::filesystem::path("/tmp") / ("wc-storage-" + std::to_string(getpid()) + "-" + name);
        // The path depends only on process and test, so a second TempDir alive in the same test
        // would empty the first.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::string File(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

// Collects log lines while alive; the default stderr output stays quiet meanwhile.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, hence no copying.
        _id = eng::Log::AddSink([this](eng::LogLevel level, std::string_view text) {
            lines.emplace_back(level, std::string(text));
        });
    }
    ~LogCapture() { eng::Log::RemoveSink(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& [level, text] : lines)
            if (level == eng::LogLevel::Error) out.push_back(text);
        return out;
    }

    std::vector<std::pair<eng::LogLevel, std::string>> lines;

private:
    int _id = 0;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace storage_test
