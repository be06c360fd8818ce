#pragma once
// Keeps a save file to one game at a time: an advisory lock that the system drops when the process
// ends, however it ends, so a crash never leaves a save locked.
#include <string>

namespace eng {

class SaveFileLock {
public:
    enum class State {
        Held,           // this process holds the lock until the object is destroyed
        HeldByAnother,  // another process (or another store of this one) holds it
        Unavailable,    // no lock could be taken (no file to lock); nothing is kept out
    };

    // Locks the side file "<savePath>.lock", created when missing; where it cannot be created (a
    // read-only folder) the save file itself is locked.
    explicit SaveFileLock(const std::string& savePath);
    ~SaveFileLock();
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;

    State state() const { return _state; }

private:
    int _fd = -1;
    State _state = State::Unavailable;
};

}  // namespace eng
