/*
 * Save() flushes at once when no batch is open; otherwise it only sets a flag, which the outermost
 * batch's destructor turns into one flush.
 */
#include "Engine/Storage/KeyValueStore.h"

namespace eng {

void KeyValueStore::Save() {
    if (_batchDepth > 0) {
        _flushWanted = true;
        return;
    }
    Flush();
}

void KeyValueStore::SaveAndSync() {
    Save();
    Sync();
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : _store(store) {
    ++_store._batchDepth;
}

KeyValueStore::Batch::~Batch() {
    if (--_store._batchDepth > 0 || !_store._flushWanted) return;
    _store._flushWanted = false;
    _store.Flush();
}

}  // namespace eng
