#pragma once
// A TextSlot held in memory whose storage can be made to refuse reads, writes or copies, the way a
// browser's storage does when it is full or switched off. The state outlives the slot, so a test can
// look at it after the store took the slot, and open a second store on the same state.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Storage/TextSlot.h"

namespace storage_test {

struct TextSlotState {
    std::optional<std::string> text;  // nothing stored yet
    std::map<std::string, std::string> aside;
    bool refuseReads = false;
    bool refuseWrites = false;
    bool refuseAside = false;
    int writes = 0;  // successful writes
};

class FakeTextSlot : public eng::TextSlot {
public:
    explicit FakeTextSlot(std::shared_ptr<TextSlotState> state) : _state(std::move(state)) {}

    ReadResult Read(std::string& text, std::string& error) override {
        if (_state->refuseReads) {
            error = "SecurityError: storage is switched off";
            return ReadResult::Unavailable;
        }
        if (!_state->text) return ReadResult::Missing;
        text = *_state->text;
        return ReadResult::Found;
    }
    bool Write(const std::string& text, std::string& error) override {
        if (_state->refuseWrites) {
            error = "QuotaExceededError: the quota has been exceeded";
            return false;
        }
        _state->text = text;
        ++_state->writes;
        return true;
    }
    bool KeepAside(const std::string& text, std::string& asideName, std::string& error) override {
        if (_state->refuseAside) {
            error = "QuotaExceededError: the quota has been exceeded";
            return false;
        }
        asideName = "slot.damaged-" + std::to_string(_state->aside.size() + 1);
        _state->aside[asideName] = text;
        return true;
    }
    std::string name() const override { return "the test slot"; }

private:
    std::shared_ptr<TextSlotState> _state;
};

}  // namespace storage_test
