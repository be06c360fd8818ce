/*
 * Reads, writes and sets aside one text in the browser's localStorage. The C++ methods go through
 * Call, which passes an operation number and two C strings to the JavaScript in wc_storage_call.
 * That script does the storage work and hands back a status and a text on the heap. The status
 * decides what the text means: the stored value, the name of the copy set aside, or the reason for
 * a refusal.
 */
#include "Engine/Backends/Web/BrowserStorageSlot.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

// Each call answers with a text the page allocated (released here) and a status: 0 done, 1 no such
// item, 2 the storage refused (the text is then the browser's reason).
// clang-format off
EM_JS(char*, wc_storage_call, (int op, const char* item, const char* text, int* status), {
    var answer = "";
    try {
        // Inside the try because merely reaching localStorage can throw when the browser blocks
        // it.
        var storage = window.localStorage;
        var name = UTF8ToString(item);
        if (op === 0) {
            var value = storage.getItem(name);
            // Only null means a missing item; a stored empty text still counts as found.
            if (value === null) {
                HEAP32[status >> 2] = 1;
            } else {
                HEAP32[status >> 2] = 0;
                answer = value;
            }
        } else if (op === 1) {
            storage.setItem(name, UTF8ToString(text));
            HEAP32[status >> 2] = 0;
        } else {
            // Removes dashes, colons and the dot from the ISO time, so 12:30:45.678Z ends the name
            // as 123045678Z.
            var base = name + ".damaged-" + new Date().toISOString().replace(/[-:.]/g, "");
            var aside = base;
            // A taken name gets "-2", then "-3" and so on, so an earlier copy is not overwritten.
            for (var n = 2; storage.getItem(aside) !== null; ++n) aside = base + "-" + n;
            storage.setItem(aside, UTF8ToString(text));
            HEAP32[status >> 2] = 0;
            answer = aside;
        }
    } catch (e) {
        HEAP32[status >> 2] = 2;
        answer = (e && e.name ? e.name + ": " + e.message : String(e)) || "refused";
    }
    var size = lengthBytesUTF8(answer) + 1;
    var out = _malloc(size);
    stringToUTF8(answer, out, size);
    return out;
});
// clang-format on

namespace eng {
namespace {

// These numbers must match the op tests and status values written in wc_storage_call.
enum Op { kRead = 0, kWrite = 1, kKeepAside = 2 };
enum Status { kDone = 0, kNoItem = 1, kRefused = 2 };

int Call(Op op, const std::string& item, const std::string& text, std::string& answer) {
    // Starts as refused, so only a status written by the script can report success.
    int status = kRefused;
    char* out = wc_storage_call(op, item.c_str(), text.c_str(), &status);
    answer = out != nullptr ? out : "";
    std::free(out);
    return status;
}

}  // namespace

BrowserStorageSlot::BrowserStorageSlot(std::string itemName) : _item(std::move(itemName)) {}

// `text` changes only on Found and `error` only on Unavailable; Missing leaves both as they were.
TextSlot::ReadResult BrowserStorageSlot::Read(std::string& text, std::string& error) {
    std::string answer;
    switch (Call(kRead, _item, {}, answer)) {
        case kDone:
            text = std::move(answer);
            return ReadResult::Found;
        case kNoItem:
            return ReadResult::Missing;
        default:
            error = std::move(answer);
            return ReadResult::Unavailable;
    }
}

bool BrowserStorageSlot::Write(const std::string& text, std::string& error) {
    std::string answer;
    if (Call(kWrite, _item, text, answer) == kDone) return true;
    error = std::move(answer);
    return false;
}

bool BrowserStorageSlot::KeepAside(const std::string& text, std::string& asideName, std::string& error) {
    std::string answer;
    if (Call(kKeepAside, _item, text, answer) == kDone) {
        asideName = "the browser's storage item \"" + answer + "\"";
        return true;
    }
    error = std::move(answer);
    return false;
}

std::string BrowserStorageSlot::name() const {
    return "the browser's storage item \"" + _item + "\"";
}

}  // namespace eng
