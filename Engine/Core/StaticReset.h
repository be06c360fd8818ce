#pragma once
// Every static the game keeps (singleton Instance, static notifications, shared
// flags) registers a reset function here; destroying a scene runs them all, so
// the next scene in the same process starts clean.
namespace eng {

class StaticReset {
public:
    using Fn = void (*)();
    // Registers fn for every later ResetAll. Safe during static initialisation.
    static void Register(Fn fn);
    // Runs every registered reset, in registration order.
    static void ResetAll();

    // Registers at construction: `static eng::StaticReset::Entry reset{[] { X::Instance = nullptr; }};`
    struct Entry {
        explicit Entry(Fn fn) { Register(fn); }
    };
};

}  // namespace eng
