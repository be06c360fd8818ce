// The snapshot store (the browser build's saves): one whole text per flush, and nothing lost when
// the storage refuses, is damaged or cannot be read.
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Storage/SnapshotKeyValueStore.h"
#include "Tests/Engine/Storage/FakeTextSlot.h"
#include "Tests/Engine/Storage/StorageTestSupport.h"

namespace {

using storage_test::FakeTextSlot;
using storage_test::LogCapture;
using storage_test::TextSlotState;

class SnapshotStore : public testing::Test {
protected:
    // Can be called several times in one test. The stores share whatever state the member points
    // to at that moment, so a second one reads what the first wrote, as a new session would.
    std::unique_ptr<eng::SnapshotKeyValueStore> Open() {
        return std::make_unique<eng::SnapshotKeyValueStore>(std::make_unique<FakeTextSlot>(state));
    }

    std::shared_ptr<TextSlotState> state = std::make_shared<TextSlotState>();
};

TEST_F(SnapshotStore, AFlushIsOneWriteAndAFlushWithoutChangesWritesNothing) {
    auto store = Open();
    store->SetInt("GM_PlayerLevel", 3);
    store->SetString("HWL_Backpack_V1", R"({"version":1,"items":[]})");
    EXPECT_EQ(state->writes, 0);  // nothing is durable before the flush
    store->Save();
    EXPECT_EQ(state->writes, 1);
    store->Save();
    EXPECT_EQ(state->writes, 1);
    // Deleting a key that is not there must not mark the store as changed, or the next flush would
    // write the same text again.
    store->DeleteKey("never written");
    store->Save();
    EXPECT_EQ(state->writes, 1);
    EXPECT_FALSE(store->hasPendingChanges());
}

TEST_F(SnapshotStore, FloatsOutsideJsonNumbersComeBack) {
    auto store = Open();
    // JSON has no number for infinity or NaN, so these must be stored in some other form and
    // recognised again when the text is read.
    store->SetFloat("inf", std::numeric_limits<float>::infinity());
    store->SetFloat("-inf", -std::numeric_limits<float>::infinity());
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("max", std::numeric_limits<float>::max());
    store->Save();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(reopened->GetFloat("-inf"), -std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so it needs isnan. The default of 1 makes a lost value fail the
    // check.
    EXPECT_TRUE(std::isnan(reopened->GetFloat("nan", 1.0f)));
    EXPECT_EQ(reopened->GetFloat("max"), std::numeric_limits<float>::max());
}

TEST_F(SnapshotStore, AFullStorageKeepsProgressInMemoryAndTheNextFlushWritesIt) {
    auto store = Open();
    store->SetInt("GM_PlayerLevel", 2);
    store->Save();
    // A copy, to compare with the slot's text after the refused flushes.
    const std::string durable = *state->text;

    LogCapture log;
    state->refuseWrites = true;
    store->SetInt("GM_PlayerLevel", 5);
    store->Save();
    store->SetInt("GM_CurrentExp", 40);
    store->Save();
    // The game plays on with what it has; the storage still holds the last whole flush.
    EXPECT_EQ(store->GetInt("GM_PlayerLevel"), 5);
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_TRUE(store->isFailingToSave());
    EXPECT_EQ(*state->text, durable);
    // Two flushes were refused but one error is logged, so a game that saves often does not fill
    // the log while the storage stays full.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("QuotaExceededError"), std::string::npos) << log.Errors()[0];

    state->refuseWrites = false;
    // Nothing has changed since the last refusal, yet this flush must write: a refused write
    // leaves the changes pending.
    store->Save();
    EXPECT_FALSE(store->hasPendingChanges());
    EXPECT_FALSE(store->isFailingToSave());
    EXPECT_EQ(log.Errors().size(), 1u);
    // Recovery is announced as an ordinary line, which is why the error count above stays at 1.
    EXPECT_EQ(log.lines.back().second, "Saving to the test slot works again.");
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("GM_PlayerLevel"), 5);
    EXPECT_EQ(reopened->GetInt("GM_CurrentExp"), 40);
}

TEST_F(SnapshotStore, DamagedTextIsKeptAsideAndTheStoreStartsEmpty) {
    // Four kinds of damage: text that is not JSON, a version the store does not accept, a section
    // of the wrong kind, and valid JSON that is not an object.
    const char* damaged[] = {"not json", R"({"version":2,"ints":{},"floats":{},"strings":{}})",
                             R"({"version":1,"ints":[]})", "[1,2]"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // A fresh state for each text, so exactly one text kept aside is expected every time.
        state = std::make_shared<TextSlotState>();
        state->text = text;
        // Has to exist before the store opens, since the damage is reported during opening.
        LogCapture log;
        auto store = Open();
        EXPECT_FALSE(store->HasKey("GM_PlayerLevel"));
        ASSERT_EQ(state->aside.size(), 1u);
        EXPECT_EQ(state->aside.begin()->second, text);
        ASSERT_EQ(log.Errors().size(), 1u);
        // The message must name the place where the text was kept, so that someone can find it
        // again.
        EXPECT_NE(log.Errors()[0].find(state->aside.begin()->first), std::string::npos) << log.Errors()[0];
        store->SetInt("GM_PlayerLevel", 1);
        store->Save();
        // Once the damaged text is kept aside, the slot is free to be written, and a new session
        // reads the new save.
        EXPECT_EQ(Open()->GetInt("GM_PlayerLevel"), 1);
    }
}

TEST_F(SnapshotStore, DamagedTextThatCannotBeKeptAsideIsNeverOverwritten) {
    state->text = "{damaged";
    state->refuseAside = true;
    LogCapture log;
    auto store = Open();
    store->SetInt("GM_PlayerLevel", 1);
    store->Save();
    // The slot holds the sole copy of the damaged text, so the flush must leave it there. The
    // session goes on in memory, and the blocked flush adds no second error.
    EXPECT_EQ(*state->text, "{damaged");
    EXPECT_EQ(store->GetInt("GM_PlayerLevel"), 1);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// A session whose first read was refused never writes over what the storage holds: writes wait until
// a read shows the slot empty, and a save that turns up is kept as it was.
TEST_F(SnapshotStore, StorageThatCannotBeReadIsNeverWrittenOver) {
    for (bool savedBefore : {true, false}) {
        SCOPED_TRACE(savedBefore ? "a save is stored" : "nothing is stored");
        state = std::make_shared<storage_test::TextSlotState>();
        if (savedBefore) {
            auto earlier = Open();
            earlier->SetInt("GM_PlayerLevel", 7);
            earlier->Save();
        }
        // Stays empty in the second pass, so the comparison below also proves that nothing was
        // written into an empty slot.
        const std::optional<std::string> stored = state->text;
        state->refuseReads = true;
        LogCapture log;
        auto store = Open();
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("SecurityError"), std::string::npos) << log.Errors()[0];
        EXPECT_TRUE(store->isFailingToSave());
        store->SetInt("GM_PlayerLevel", 1);
        store->Save();
        EXPECT_EQ(state->text, stored);
        state->refuseReads = false;
        // Reads work again, so this flush can find out what the slot holds. With level 7 stored,
        // the store leaves it alone and logs a second error, and the flush after it adds no third.
        // With an empty slot, writing starts.
        store->Save();
        store->SetInt("wood", 3);
        store->Save();
        if (savedBefore) {
            EXPECT_EQ(state->text, stored);
            EXPECT_TRUE(store->isFailingToSave());
            EXPECT_EQ(log.Errors().size(), 2u);
        } else {
            EXPECT_EQ(Open()->GetInt("wood"), 3);
            EXPECT_FALSE(store->isFailingToSave());
        }
    }
}

}  // namespace
