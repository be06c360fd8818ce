// JSON records: tolerant reading, member order, and the store helpers.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Storage/Json.h"
#include "Engine/Storage/MemoryKeyValueStore.h"

namespace {

using eng::json::Json;

// Valid JSON of another kind, such as 42 or null, is refused just like broken text, so a caller
// that gets a value can look up members without checking its kind first.
TEST(JsonTest, ParseAcceptsOnlyObjects) {
    struct Case {
        const char* text;
        bool parses;
    };
    const Case cases[] = {
        {"{}", true},
        {R"({"a":1,"b":[true,null]})", true},
        {" \n{\"a\" : \"모닥불\"}\n", true},
        {"", false},
        {"{", false},
        {R"({"a":1} trailing)", false},
        {R"({"a":1,})", false},
        {"[1,2]", false},
        {"42", false},
        {"null", false},
        {"\"text\"", false},
        {"{\"a\":\"\xff\xfe\"}", false},  // invalid UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<Json> parsed = eng::json::Parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.parses);
        if (parsed) {
            EXPECT_TRUE(parsed->is_object());
        }
    }
}

// The keys are added out of alphabetical order on purpose: a record type that sorts its members
// would put alpha first and fail the comparison.
TEST(JsonTest, DumpKeepsInsertionOrderAndNeverThrows) {
    Json record;
    record["zeta"] = 1;
    record["alpha"] = 2.5;
    record["mid"] = "불";
    // A braced list of plain values becomes an array. A list of name and value pairs becomes an
    // object instead, as with the untouched record further down.
    record["list"] = {1, 2};
    EXPECT_EQ(eng::json::Dump(record), R"({"zeta":1,"alpha":2.5,"mid":"불","list":[1,2]})");

    std::optional<Json> back = eng::json::Parse(eng::json::Dump(record));
    ASSERT_TRUE(back);
    // Comparing the dumped texts also compares member order, so parsing has to preserve the order
    // too.
    EXPECT_EQ(eng::json::Dump(*back), eng::json::Dump(record));

    Json bad;
    // The byte 0xFF cannot occur in UTF-8. A strict serializer would throw on it, and a caller in
    // the middle of saving would have to handle that.
    bad["s"] = std::string("\xff");
    EXPECT_NO_THROW(eng::json::Dump(bad));
}

// The numbers sit around the limits of the target types: 5000000000 is too big for a 32-bit int
// but fits long long, 1e20 is too big for long long but fits float, and 1e300 is too big for float
// but fits double. 4.0 is a whole number written with a fraction part.
const char* const SAMPLE = R"({
  "i": 3, "neg": -2, "whole": 4.0, "frac": 2.5, "big": 1e20, "huge": 1e300,
  "wide": 5000000000, "b": true, "s": "모닥불", "n": null, "arr": [1], "obj": {}
})";

TEST(JsonTest, ReadersKeepTheDefaultForMissingOrWrongKindMembers) {
    Json obj = *eng::json::Parse(SAMPLE);
    // Each reader starts from a value that the sample does not hold for the members it should
    // refuse, so getting that value back shows that Read left the variable alone.
    auto readInt = [&](const char* key) {
        int v = -1;
        eng::json::Read(obj, key, v);
        return v;
    };
    auto readLong = [&](const char* key) {
        long long v = -1;
        eng::json::Read(obj, key, v);
        return v;
    };
    auto readFloat = [&](const char* key) {
        float v = -1.0f;
        eng::json::Read(obj, key, v);
        return v;
    };
    auto readDouble = [&](const char* key) {
        double v = -1.0;
        eng::json::Read(obj, key, v);
        return v;
    };
    auto readBool = [&](const char* key) {
        bool v = false;
        eng::json::Read(obj, key, v);
        return v;
    };
    auto readString = [&](const char* key) {
        std::string v = "dflt";
        eng::json::Read(obj, key, v);
        return v;
    };

    EXPECT_EQ(readInt("i"), 3);
    EXPECT_EQ(readInt("neg"), -2);
    // 4.0 is taken as 4 because nothing is lost, while 2.5 in the list below is refused, not cut
    // down to 2.
    EXPECT_EQ(readInt("whole"), 4);
    for (const char* key : {"frac", "big", "huge", "wide", "b", "s", "n", "arr", "obj", "missing"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(readInt(key), -1);
    }

    EXPECT_EQ(readLong("wide"), 5000000000LL);
    EXPECT_EQ(readLong("whole"), 4);
    // The range has to be checked before converting, because casting a floating value that does
    // not fit into an integer type is undefined behaviour.
    EXPECT_EQ(readLong("big"), -1);
    EXPECT_EQ(readLong("frac"), -1);

    EXPECT_EQ(readFloat("i"), 3.0f);
    EXPECT_EQ(readFloat("frac"), 2.5f);
    EXPECT_EQ(readFloat("big"), 1e20f);
    EXPECT_EQ(readDouble("huge"), 1e300);
    // For huge, the float keeps its default and does not become infinity.
    for (const char* key : {"huge", "b", "s", "n", "arr", "missing"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(readFloat(key), -1.0f);
    }
    EXPECT_EQ(readDouble("s"), -1.0);

    EXPECT_TRUE(readBool("b"));
    // The number 3 is not turned into true; kinds do not convert into each other.
    EXPECT_FALSE(readBool("i"));
    EXPECT_EQ(readString("s"), "모닥불");
    EXPECT_EQ(readString("i"), "dflt");
    EXPECT_EQ(readString("n"), "dflt");

    // Reading from something that is not an object changes nothing.
    int v = 7;
    eng::json::Read(Json::array({1, 2}), "i", v);
    eng::json::Read(Json(), "i", v);
    EXPECT_EQ(v, 7);
}

// The member initialisers are the defaults: a record is constructed first and then read over, so
// whatever the text lacks keeps these values.
struct CampRecord {
    int day = 1;
    float warmth = 0.5f;
    std::string name = "camp";
    bool lit = false;
};

TEST(JsonTest, PlainStructReadsTolerantlyAndIgnoresUnknownMembers) {
    std::optional<Json> obj = eng::json::Parse(R"({"future":{"x":1},"warmth":"hot","day":12,"lit":true})");
    ASSERT_TRUE(obj);
    CampRecord r;
    eng::json::Read(*obj, "day", r.day);
    eng::json::Read(*obj, "warmth", r.warmth);
    eng::json::Read(*obj, "name", r.name);
    eng::json::Read(*obj, "lit", r.lit);
    EXPECT_EQ(r.day, 12);
    // The text "hot" is the wrong kind for a float, so 0.5 stays, and the members read after it
    // are still taken. One bad member does not spoil the record.
    EXPECT_EQ(r.warmth, 0.5f);
    EXPECT_EQ(r.name, "camp");
    EXPECT_TRUE(r.lit);
}

TEST(JsonTest, ReadArrayKeepsAcceptedElements) {
    Json obj = *eng::json::Parse(R"({"ids":[3,"x",4.0,5.5,7],"notArray":3})");
    // This callback is stricter than Read for an int: 4.0 is held as a floating number, so it is
    // dropped here. Of the five elements, 3 and 7 remain.
    auto readInt = [](const Json& e, int& out) {
        if (!e.is_number_integer()) return false;
        out = e.get<int>();
        return true;
    };
    // The 99 shows that an array replaces the old contents and is not appended to them, while the
    // second vector shows that a missing or wrong member leaves them alone.
    std::vector<int> ids = {99};
    eng::json::ReadArray(obj, "ids", ids, readInt);
    EXPECT_EQ(ids, (std::vector<int>{3, 7}));

    std::vector<int> kept = {99};
    eng::json::ReadArray(obj, "notArray", kept, readInt);
    eng::json::ReadArray(obj, "missing", kept, readInt);
    EXPECT_EQ(kept, (std::vector<int>{99}));
}

TEST(JsonTest, LoadRecordGivesNoRecordForAnythingButAStoredObject) {
    eng::MemoryKeyValueStore store;
    store.SetInt("int", 5);
    store.SetString("empty", "");
    store.SetString("garbage", "{not json");
    store.SetString("array", "[1,2]");
    for (const char* key : {"missing", "int", "empty", "garbage", "array"}) {
        SCOPED_TRACE(key);
        // Filled beforehand to show that a failed load does not clear or partly overwrite the
        // caller's record.
        Json out = {{"untouched", true}};
        EXPECT_FALSE(eng::json::LoadRecord(store, key, out));
        EXPECT_EQ(eng::json::Dump(out), R"({"untouched":true})");
    }

    Json record;
    record["day"] = 3;
    record["name"] = "캠프";
    // Passing false stores the text without asking for a flush, so the count stays 0; the default
    // in the next call flushes and makes it 1.
    eng::json::SaveRecord(store, "camp", record, false);
    EXPECT_EQ(store.saveCount(), 0);
    eng::json::SaveRecord(store, "camp", record);
    EXPECT_EQ(store.saveCount(), 1);
    EXPECT_EQ(store.GetString("camp"), R"({"day":3,"name":"캠프"})");

    Json loaded;
    ASSERT_TRUE(eng::json::LoadRecord(store, "camp", loaded));
    EXPECT_EQ(eng::json::Dump(loaded), R"({"day":3,"name":"캠프"})");
}

}  // namespace
