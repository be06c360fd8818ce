#pragma once
// One named text that the platform keeps durably, read and replaced whole: the browser build keeps
// its save in one storage item. SnapshotKeyValueStore writes through it.
#include <string>

namespace eng {

class TextSlot {
public:
    enum class ReadResult { Found, Missing, Unavailable };

    virtual ~TextSlot() = default;
    // The stored text (Found), nothing stored yet (Missing), or the storage cannot be read
    // (Unavailable, with the reason in error).
    virtual ReadResult Read(std::string& text, std::string& error) = 0;
    // Replaces the text in one durable write. False with the reason (storage full, unavailable);
    // the stored text is then unchanged.
    virtual bool Write(const std::string& text, std::string& error) = 0;
    // Keeps a copy of a text that could not be used beside the slot, under a name of its own that no
    // earlier copy has; asideName receives it. False with the reason.
    virtual bool KeepAside(const std::string& text, std::string& asideName, std::string& error) = 0;
    // For log lines: where the text lives.
    virtual std::string name() const = 0;
};

}  // namespace eng
