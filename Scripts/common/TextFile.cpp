#include "Scripts/common/TextFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Engine/Core/Log.h"

namespace game {

bool TextFile::TryRead(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    // A folder opens like a file and then reads as nothing, which would pass for an empty file.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a folder, not a file";
        return false;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot be read (") + std::strerror(errno != 0 ? errno : EIO) + ")";
        return false;
    }
    // The stream's own reads turn a failing read into badbit (the buffer alone would throw).
    char chunk[16384];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        text.clear();
        error = std::string("cannot be read (") + std::strerror(errno != 0 ? errno : EIO) + ")";
        return false;
    }
    // Editors on some platforms prepend a BOM; left in, it would hide the first column's name.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    error.clear();
    return true;
}

std::string TextFile::Read(const std::string& path) {
    std::string text;
    std::string error;
    if (!TryRead(path, text, error))
        eng::Log::Warning("[TextFile] 파일을 열 수 없습니다: " + path + ": " + error);
    return text;
}

}  // namespace game
