#include "Scripts/common/TextFile.h"

#include <fstream>
#include <iterator>

#include "Engine/Core/Log.h"

namespace game {

std::string TextFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        eng::Log::Warning("[TextFile] 파일을 열 수 없습니다: " + path);
        return {};
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Editors on some platforms prepend a BOM; left in, it would hide the first column's name.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

}  // namespace game
