#pragma once
// Browsers keep a page's sound off until the player touches it. This lets the first touch, click or
// key start the sound device the game opened, and marks the page's root element with
// data-sound="running" once it plays.
namespace eng {

class WebSoundUnlock {
public:
    // Call once, after the sound device is open.
    static void Install();
};

}  // namespace eng
