#pragma once
// Keys the game reads. The desktop front end maps its key codes onto these.
namespace eng {

enum class Key {
    Escape,  // also the phone's back button
    Space,
    Return,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    E,
    Q,
    R,
    F,
    M,
    P,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    F1,
    F2,
    F3,
    F4,
    Count
};

}  // namespace eng
