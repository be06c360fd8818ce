#pragma once
// A TextSlot in the browser's local storage for this page's origin: one item holds the text, and a
// write replaces it in one step. A storage that is full, switched off or blocked reports the
// browser's reason.
#include <string>

#include "Engine/Storage/TextSlot.h"

namespace eng {

class BrowserStorageSlot : public TextSlot {
public:
    explicit BrowserStorageSlot(std::string itemName);

    ReadResult Read(std::string& text, std::string& error) override;
    bool Write(const std::string& text, std::string& error) override;
    bool KeepAside(const std::string& text, std::string& asideName, std::string& error) override;
    std::string name() const override;

private:
    std::string _item;
};

}  // namespace eng
