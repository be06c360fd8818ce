#pragma once
// The interface's named icons, drawn as shapes into a GlIconBuilder: sound,
// stats, resources, stars, buttons and the five weapons.
namespace eng {

class GlIconBuilder;

void AddIconDrawings(GlIconBuilder& icons);

}  // namespace eng
