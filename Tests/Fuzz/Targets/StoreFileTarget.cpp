// The save file itself: any bytes (and any journal next to them) open as a save, are moved aside, or
// leave the game on a memory store; and whatever opens takes a flush that reads back after a restart.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Backends/Sqlite/SqliteKeyValueStore.h"
#include "Tests/Fuzz/Targets/FuzzTargets.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int StoreFile(const uint8_t* data, size_t size) {
    std::string_view bytes = Text(data, size);
    static const fs::path dir = fs::temp_directory_path() / ("wc-fuzz-store-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    const fs::path path = dir / "save.db";
    // An odd first byte puts the second half of the input into the journal.
    if (!bytes.empty() && (static_cast<unsigned char>(bytes[0]) & 1) != 0) {
        const size_t half = bytes.size() / 2;
        WriteFile(path, bytes.substr(1, half));
        WriteFile(path.string() + "-wal", bytes.substr(1 + half));
    } else {
        WriteFile(path, bytes.substr(bytes.empty() ? 0 : 1));
    }

    bool flushed = false;
    {
        eng::SqliteKeyValueStore store(path.string());
        store.GetString("HWL_Inventory_V1");
        store.SetInt("fuzz_int", 7);
        store.SetString("fuzz_text", "모닥불");
        store.Save();
        flushed = !store.isMemoryOnly() && !store.hasPendingChanges();
    }
    if (flushed) {
        eng::SqliteKeyValueStore reopened(path.string());
        Check(reopened.GetInt("fuzz_int") == 7 && reopened.GetString("fuzz_text") == "모닥불",
              "a flushed value reads back after a restart");
    }
    fs::remove_all(dir, ec);
    return 0;
}

}  // namespace fuzz
