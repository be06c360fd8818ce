#pragma once
// What a resource piece or a banked count is made of. A monster's diamond is a Gem.
namespace game {

enum class ResourceType : int { None = 0, Wood = 1, Meat = 2, Gem = 3 };

// Every value, None included, for code that resets all counts.
inline constexpr ResourceType kAllResourceTypes[] = {ResourceType::None, ResourceType::Wood,
                                                     ResourceType::Meat, ResourceType::Gem};

}  // namespace game
