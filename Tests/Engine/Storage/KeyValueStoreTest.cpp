// Behaviour every key-value store shares, run on the memory store, the file store, the snapshot store
// (the browser's), and the file and snapshot stores after a flush and a reopen (which checks how
// values come back from what they wrote).
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Backends/Sqlite/SqliteKeyValueStore.h"
#include "Engine/Storage/MemoryKeyValueStore.h"
#include "Engine/Storage/SnapshotKeyValueStore.h"
#include "Tests/Engine/Storage/FakeTextSlot.h"
#include "Tests/Engine/Storage/StorageTestSupport.h"

namespace {

using eng::KeyValueStore;
using storage_test::TempDir;

// One row of the suite's parameters. For a kind that reopens, calling open twice with the same
// folder must reach the same stored data, because Settle reads back through the second store.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const TempDir&)> open;
    bool reopenBeforeReading;
};

// One slot per test folder, so a reopened snapshot store reads what the first one wrote.
std::unique_ptr<KeyValueStore> OpenSnapshot(const TempDir& dir) {
    // The map shares ownership of the state, so the text survives when a store and its slot are
    // destroyed. Entries stay until the process ends, which means tests are kept apart by their
    // folders having different paths.
    static std::map<std::string, std::shared_ptr<storage_test::TextSlotState>> slots;
    auto& state = slots[dir.path().string()];
    if (!state) state = std::make_shared<storage_test::TextSlotState>();
    return std::make_unique<eng::SnapshotKeyValueStore>(std::make_unique<storage_test::FakeTextSlot>(state));
}

// The memory store ignores the folder, so a second one would start empty; it can only run without
// reopening.
const StoreKind KINDS[] = {
    {"Memory", [](const TempDir&) { return std::make_unique<eng::MemoryKeyValueStore>(); }, false},
    {"Sqlite",
     [](const TempDir& dir) { return std::make_unique<eng::SqliteKeyValueStore>(dir.File("save.db")); },
     false},
    {"SqliteReopened",
     [](const TempDir& dir) { return std::make_unique<eng::SqliteKeyValueStore>(dir.File("save.db")); },
     true},
    {"Snapshot", OpenSnapshot, false},
    {"SnapshotReopened", OpenSnapshot, true},
};

class KeyValueStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store = GetParam().open(dir); }

    // For the reopened kind: flush, close and open the file again, so reads come from disk.
    void Settle() {
        // The order matters. Save comes first so that nothing relies on the destructor writing,
        // and reset comes before open because a plain assignment would build the new store while
        // the old one still held the same storage.
        if (!GetParam().reopenBeforeReading) return;
        store->Save();
        store.reset();
        store = GetParam().open(dir);
    }

    // Declared before store, so the store is destroyed first and is closed before its folder
    // object goes.
    TempDir dir;
    std::unique_ptr<KeyValueStore> store;
};

// An empty optional means that the getter for that kind must return the caller's default.
struct KindCase {
    const char* name;
    std::function<void(KeyValueStore&)> write;
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asString;
};

TEST_P(KeyValueStoreTest, GettersReturnTheValueOnlyForItsOwnKind) {
    // The length is given because the constructor that takes just a C string would stop at the nul
    // and leave "a". A store that cuts text there fails this case.
    const std::string nul("a\0b", 3);
    const KindCase cases[] = {
        {"int", [](KeyValueStore& s) { s.SetInt("k", 42); }, 42, {}, {}},
        {"int zero", [](KeyValueStore& s) { s.SetInt("k", 0); }, 0, {}, {}},
        {"int min", [](KeyValueStore& s) { s.SetInt("k", INT_MIN); }, INT_MIN, {}, {}},
        {"float", [](KeyValueStore& s) { s.SetFloat("k", 2.5f); }, {}, 2.5f, {}},
        {"float tiny", [](KeyValueStore& s) { s.SetFloat("k", 1.0e-30f); }, {}, 1.0e-30f, {}},
        {"string", [](KeyValueStore& s) { s.SetString("k", "모닥불"); }, {}, {}, "모닥불"},
        {"empty string", [](KeyValueStore& s) { s.SetString("k", ""); }, {}, {}, ""},
        {"string with nul", [&](KeyValueStore& s) { s.SetString("k", nul); }, {}, {}, nul},
        {"numeric text stays text", [](KeyValueStore& s) { s.SetString("k", "12"); }, {}, {}, "12"},
        {"int replaced by string",
         [](KeyValueStore& s) {
             // The later write has to remove the earlier kind. If the int survived beside the
             // string, GetInt would give 5 instead of the default, perhaps not until the store is
             // reopened.
             s.SetInt("k", 5);
             s.SetString("k", "x");
         },
         {},
         {},
         "x"},
        {"string replaced by float",
         [](KeyValueStore& s) {
             s.SetString("k", "x");
             s.SetFloat("k", -1.25f);
         },
         {},
         -1.25f,
         {}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store and one key, so the previous value must go first. For the
        // reopened kinds it is already in storage, and the deletion and the new write go out in
        // one flush.
        store->DeleteAll();
        c.write(*store);
        Settle();
        EXPECT_TRUE(store->HasKey("k"));
        // The defaults differ from all the stored values, so a conversion would show: with 42
        // stored, GetFloat must give -7.5 and not 42.
        EXPECT_EQ(store->GetInt("k", -7), c.asInt.value_or(-7));
        EXPECT_EQ(store->GetFloat("k", -7.5f), c.asFloat.value_or(-7.5f));
        EXPECT_EQ(store->GetString("k", "dflt"), c.asString.value_or("dflt"));
    }
}

TEST_P(KeyValueStoreTest, MissingKeyGivesDefaults) {
    // Nothing has been written yet, so for the reopened kinds this also flushes and reopens an
    // untouched store.
    Settle();
    EXPECT_FALSE(store->HasKey("nothing"));
    EXPECT_EQ(store->GetInt("nothing"), 0);
    EXPECT_EQ(store->GetInt("nothing", 9), 9);
    EXPECT_EQ(store->GetFloat("nothing"), 0.0f);
    EXPECT_EQ(store->GetString("nothing"), "");
    EXPECT_EQ(store->GetString("nothing", "d"), "d");
}

TEST_P(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->SetFloat("c", 3.0f);
    Settle();
    store->DeleteKey("a");
    store->DeleteKey("never");
    // Deletions have to reach the storage as well; otherwise the reopened store would bring "a"
    // back. Deleting an absent key must do no harm.
    Settle();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_EQ(store->GetString("b"), "two");

    // The clearing and the write after it fall into the same flush and must be applied in that
    // order, or "after" would be wiped along with the old keys.
    store->DeleteAll();
    store->SetInt("after", 7);
    Settle();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 7);

    // A key deleted and written again in the same flush keeps the new value.
    store->DeleteKey("after");
    store->SetInt("after", 8);
    Settle();
    EXPECT_EQ(store->GetInt("after"), 8);
}

// The row names become part of the test names, so they must be unique and keep to letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreTest, testing::ValuesIn(KINDS),
                         [](const testing::TestParamInfo<StoreKind>& param) { return param.param.name; });

TEST(MemoryKeyValueStoreTest, CountsFlushesAndABatchAsOne) {
    eng::MemoryKeyValueStore store;
    EXPECT_EQ(store.saveCount(), 0);
    store.SetInt("a", 1);
    store.Save();
    store.Save();
    // The second Save had nothing new to write and still counts: this counter follows flush
    // requests, not changes.
    EXPECT_EQ(store.saveCount(), 2);
    {
        // A Save inside a batch is only noted. The inner batch ends without flushing because the
        // outer one is still open, and the outer end turns both requests into a single flush,
        // taking the count from 2 to 3.
        eng::KeyValueStore::Batch outer(store);
        store.Save();
        {
            eng::KeyValueStore::Batch inner(store);
            store.Save();
        }
        EXPECT_TRUE(store.inBatch());
        EXPECT_EQ(store.saveCount(), 2);
    }
    EXPECT_EQ(store.saveCount(), 3);
    // A batch in which nobody asked for a flush flushes nothing.
    { eng::KeyValueStore::Batch quiet(store); }
    EXPECT_EQ(store.saveCount(), 3);
}

}  // namespace
