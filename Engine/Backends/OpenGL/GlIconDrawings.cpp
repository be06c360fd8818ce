/*
 * Describes each icon as a list of simple shapes in coordinates of roughly -1 to 1, with y
 * upwards. A drawing opens its name with Begin, may place itself with SetFrame, and then sets a
 * paint for the shapes that follow. Later shapes lie over earlier ones, so the order of calls is
 * part of the picture. Shared parts such as Sword, Heart, Haft and Blade call no Begin and land in
 * whichever icon is open.
 */
#include "Engine/Backends/OpenGL/GlIconDrawings.h"

#include "Engine/Backends/OpenGL/GlIconBuilder.h"

// Icons are tinted silhouettes (the image colour) with lighter or darker
// details, so one drawing serves ink on white panels and white on buttons.
// Parts whose colour is their meaning keep the palette's own colour: wooden
// handles, the red heart, the fiery bolt, the red mute cross.
namespace eng {
namespace {

using P = IconPaint;

constexpr Color kWood = Color::Hex(0xA66A3A);
constexpr Color kWoodDark = Color::Hex(0x7A4A28);
// Colours the heart of Hp and Regen; the meat drawing takes the icon's tint instead.
constexpr Color kMeat = Color::Hex(0xE0566B);
constexpr Color kFireHot = Color::Hex(0xFFB23F);
constexpr Color kFireDeep = Color::Hex(0xFF6A1A);
constexpr Color kAccent = Color::Hex(0xFF8A2A);
constexpr Color kRed = Color::Hex(0xFF3B30);
constexpr Color kBone = Color::Hex(0xFFF4E6);
// Partly transparent, so the colour beneath still shows through the highlight.
constexpr Color kGleam = Color::Hex(0xFFFFFF, 0.45f);

// The box ends at x -0.49 and the cone starts at -0.52 with the same half height of 0.22, so the
// two overlap and join without a step.
void Speaker(GlIconBuilder& b) {
    b.Fill().Grow(0.03f);
    b.Box({-0.64f, 0.0f}, 0.15f, 0.22f, 0.04f);
    b.Quad({-0.52f, 0.22f}, {-0.14f, 0.58f}, {-0.14f, -0.58f}, {-0.52f, -0.22f});
}

void SoundOn(GlIconBuilder& b) {
    b.Begin("sound_on");
    b.SetFrame({0.04f, 0.0f});
    Speaker(b);
    b.Fill();
    // Both waves share a centre close to the cone's mouth at x -0.14 and reach 48 degrees to
    // either side of the x axis.
    b.Arc({-0.12f, 0.0f}, 0.38f, 0.075f, 0.0f, 48.0f);
    b.Arc({-0.12f, 0.0f}, 0.7f, 0.075f, 0.0f, 48.0f);
}

void SoundOff(GlIconBuilder& b) {
    b.Begin("sound_off");
    b.SetFrame({-0.04f, 0.0f});
    Speaker(b);
    b.Fill(kRed);
    b.Capsule({0.22f, 0.3f}, {0.78f, -0.3f}, 0.095f);
    b.Capsule({0.22f, -0.3f}, {0.78f, 0.3f}, 0.095f);
}

// An upright sword from -0.9 (pommel) to 0.98 (tip), in the current frame.
void Sword(GlIconBuilder& b) {
    b.Fill();
    b.Box({0.0f, 0.27f}, 0.13f, 0.5f);
    b.Triangle({-0.13f, 0.76f}, {0.13f, 0.76f}, {0.0f, 0.98f});
    // The light half repeats the left side of the blade and its tip, from x -0.13 to 0, so it has
    // to follow the full blade and share its heights.
    b.Fill(P::Light);
    b.Box({-0.065f, 0.27f}, 0.065f, 0.5f);
    b.Triangle({-0.13f, 0.76f}, {0.0f, 0.76f}, {0.0f, 0.98f});
    b.Fill(kAccent);
    b.Box({0.0f, -0.27f}, 0.36f, 0.075f, 0.05f);
    b.Fill(kWood);
    b.Box({0.0f, -0.52f}, 0.075f, 0.2f, 0.03f);
    b.Fill(kAccent);
    b.Circle({0.0f, -0.8f}, 0.11f);
}

void Attack(GlIconBuilder& b) {
    b.Begin("attack");
    // The scale may pass 1 because the sword lies on the diagonal: its tip is 0.98 * 1.2 = 1.18
    // from the centre, which is only about 0.83 along each axis.
    b.SetFrame({0.0f, 0.0f}, -45.0f, 1.2f);
    Sword(b);
}

// Two swords crossed: the equipment button.
void Weapon(GlIconBuilder& b) {
    b.Begin("weapon");
    b.SetFrame({0.0f, 0.0f}, -40.0f, 1.1f);
    Sword(b);
    // A new frame inside the same icon; the second sword is added later and so crosses over the
    // first.
    b.SetFrame({0.0f, 0.0f}, 40.0f, 1.1f);
    Sword(b);
}

void Heart(GlIconBuilder& b) {
    b.Fill(kMeat);
    // A square turned by 45 degrees forms the point. Each circle sits at the middle of an upper
    // side, 0.42 * cos 45 = 0.297 out and up from the square's centre, so y is -0.08 + 0.297 =
    // 0.217. Changing the square's size means recomputing both circles.
    b.Box({0.0f, -0.08f}, 0.42f, 0.42f, 0.0f, 45.0f);
    b.Circle({-0.297f, 0.217f}, 0.42f);
    b.Circle({0.297f, 0.217f}, 0.42f);
}

void Hp(GlIconBuilder& b) {
    b.Begin("hp");
    b.SetFrame({0.0f, 0.02f}, 0.0f, 1.25f);
    Heart(b);
    b.Fill(kGleam);
    b.Ellipse({-0.34f, 0.3f}, 0.16f, 0.09f, 50.0f);
}

void Regen(GlIconBuilder& b) {
    b.Begin("regen");
    b.SetFrame({0.0f, 0.02f}, 0.0f, 1.25f);
    Heart(b);
    b.Fill(Color::white());
    b.Box({0.0f, 0.02f}, 0.085f, 0.3f, 0.03f);
    b.Box({0.0f, 0.02f}, 0.3f, 0.085f, 0.03f);
}

// The backpack: the capacity stat, and the bag's load on the HUD.
void Backpack(GlIconBuilder& b, const char* name) {
    b.Begin(name);
    b.Fill();
    // The handle is the upper half of a ring: the angles are the middle of the arc and its reach
    // to either side.
    b.Arc({0.0f, 0.6f}, 0.2f, 0.065f, 90.0f, 90.0f);
    b.Box({0.0f, -0.08f}, 0.62f, 0.74f, 0.24f);
    // The cut goes through the body at y 0.105 to 0.175. The buckle must be added after it, since
    // it spans that gap and would be cut as well.
    b.Erase();
    b.Box({0.0f, 0.14f}, 0.62f, 0.035f);
    b.Fill(P::Light);
    b.Box({0.0f, -0.44f}, 0.36f, 0.22f, 0.1f);
    b.Box({0.0f, 0.12f}, 0.09f, 0.12f, 0.03f);
}

// A flame that keeps the fire's own colours.
void Fire(GlIconBuilder& b) {
    b.Begin("fire");
    b.Fill(kFireDeep).Grow(0.02f);
    b.Circle({0.0f, -0.32f}, 0.52f);
    b.Triangle({-0.5f, -0.2f}, {0.5f, -0.2f}, {0.08f, 0.95f});
    b.Triangle({-0.5f, -0.1f}, {-0.05f, 0.2f}, {-0.42f, 0.55f});
    // The hot core is a smaller copy of the main flame, kept inside it so that the deep colour
    // stays visible as a rim all round.
    b.Fill(kFireHot);
    b.Circle({0.0f, -0.42f}, 0.28f);
    b.Triangle({-0.27f, -0.36f}, {0.27f, -0.36f}, {0.04f, 0.32f});
}

void AttackSpeed(GlIconBuilder& b) {
    b.Begin("attack_speed");
    // The second triangle is the first with every coordinate negated, so the bolt looks the same
    // after half a turn; edit both together.
    const auto bolt = [&] {
        b.Triangle({0.22f, 0.95f}, {-0.55f, -0.12f}, {0.12f, -0.12f});
        b.Triangle({-0.22f, -0.95f}, {0.55f, 0.12f}, {-0.12f, 0.12f});
    };
    b.Fill(kFireDeep).Grow(0.03f);
    bolt();
    // The same bolt again, shrunk by 0.08 where the one below was grown by 0.03, which leaves a
    // deep rim about 0.11 wide.
    b.Fill(kFireHot).Grow(-0.08f);
    bolt();
}

void Move(GlIconBuilder& b) {
    b.Begin("move");
    b.SetFrame({0.04f, 0.0f});
    b.Fill();
    b.Box({0.05f, 0.22f}, 0.28f, 0.5f, 0.08f);
    b.Box({0.22f, -0.5f}, 0.5f, 0.24f, 0.22f);
    b.Fill(P::Light);
    b.Box({0.05f, 0.64f}, 0.3f, 0.1f, 0.05f);
    b.Box({0.22f, -0.68f}, 0.5f, 0.065f, 0.05f);
    // Returns to the icon's own tint after the light trim, for the three strokes behind.
    b.Fill();
    b.Capsule({-0.9f, 0.3f}, {-0.45f, 0.3f}, 0.065f);
    b.Capsule({-0.98f, 0.0f}, {-0.45f, 0.0f}, 0.065f);
    b.Capsule({-0.9f, -0.3f}, {-0.55f, -0.3f}, 0.065f);
}

void Crit(GlIconBuilder& b) {
    b.Begin("crit");
    b.Fill().Grow(0.02f);
    b.Star({0.0f, 0.0f}, 0.96f, 0.5f, 8);
    b.Fill(P::Light);
    b.Circle({0.0f, 0.0f}, 0.3f);
}

void Meat(GlIconBuilder& b) {
    b.Begin("meat");
    b.SetFrame({0.04f, -0.04f}, 45.0f, 1.02f);
    // The bone keeps its own colour inside a darker rim, so it reads on white panels too.
    const auto bone = [&] {
        b.Capsule({0.0f, -0.3f}, {0.0f, -0.74f}, 0.1f);
        b.Circle({-0.13f, -0.82f}, 0.13f);
        b.Circle({0.13f, -0.82f}, 0.13f);
    };
    // The rim is the bone itself, grown by 0.06 and drawn first; the second pass covers all but
    // that margin.
    b.Fill(P::Shade).Grow(0.06f);
    bone();
    b.Fill(kBone);
    bone();
    b.Fill();
    // Drawn after the bone to hide its upper end: the bone starts at y -0.3, while the triangle
    // below reaches down to -0.46.
    b.Ellipse({0.0f, 0.26f}, 0.5f, 0.6f);
    b.Triangle({-0.34f, -0.02f}, {0.34f, -0.02f}, {0.0f, -0.46f});
    b.Fill(kGleam);
    b.Ellipse({-0.2f, 0.38f}, 0.13f, 0.26f);
}

void Gem(GlIconBuilder& b) {
    b.Begin("gem");
    b.SetFrame({0.0f, 0.14f});
    // The quad and the triangle meet along y 0.15; growing both makes them overlap there.
    b.Fill().Grow(0.02f);
    b.Quad({-0.45f, 0.6f}, {0.45f, 0.6f}, {0.9f, 0.15f}, {-0.9f, 0.15f});
    b.Triangle({-0.9f, 0.15f}, {0.9f, 0.15f}, {0.0f, -0.9f});
    b.Fill(P::Light);
    b.Triangle({-0.45f, 0.6f}, {0.45f, 0.6f}, {0.0f, 0.15f});
    b.Fill(kGleam);
    b.Triangle({-0.9f, 0.15f}, {-0.3f, 0.15f}, {0.0f, -0.9f});
    b.Fill(P::Shade);
    b.Triangle({0.3f, 0.15f}, {0.9f, 0.15f}, {0.0f, -0.9f});
    b.Fill(Color::white());
    b.Star({0.5f, 0.62f}, 0.2f, 0.05f, 4);
}

void Wood(GlIconBuilder& b) {
    b.Begin("wood");
    b.SetFrame({0.0f, 0.0f}, 20.0f);
    b.Fill();
    b.Box({-0.14f, 0.0f}, 0.7f, 0.4f, 0.12f);
    b.Ellipse({0.56f, 0.0f}, 0.24f, 0.4f);
    b.Box({-0.3f, 0.46f}, 0.08f, 0.12f, 0.04f, -20.0f);
    // The cut end is a stack of ellipses around one centre, each smaller than the last, so they
    // must stay in order from large to small.
    b.Fill(P::Light);
    b.Ellipse({0.56f, 0.0f}, 0.19f, 0.34f);
    b.Fill(P::Shade);
    b.Ellipse({0.56f, 0.0f}, 0.11f, 0.2f);
    b.Capsule({-0.68f, 0.14f}, {-0.12f, 0.14f}, 0.04f);
    b.Capsule({-0.46f, -0.16f}, {0.18f, -0.16f}, 0.04f);
    b.Fill(P::Light);
    b.Ellipse({0.56f, 0.0f}, 0.05f, 0.09f);
}

void Star(GlIconBuilder& b) {
    b.Begin("star");
    b.Fill().Grow(0.05f);
    b.Star({0.0f, -0.06f}, 0.9f, 0.4f, 5);
}

void Close(GlIconBuilder& b) {
    b.Begin("close");
    b.Fill();
    b.Capsule({-0.6f, -0.6f}, {0.6f, 0.6f}, 0.15f);
    b.Capsule({-0.6f, 0.6f}, {0.6f, -0.6f}, 0.15f);
}

void Lock(GlIconBuilder& b) {
    b.Begin("lock");
    b.SetFrame({0.0f, 0.04f});
    b.Fill();
    b.Arc({0.0f, 0.22f}, 0.4f, 0.11f, 90.0f, 90.0f);
    // The legs carry the arc's ends straight down from y 0.24 to -0.04, as wide as the arc itself.
    // The body's top is at 0.1, so it hides their lower ends.
    b.Box({-0.4f, 0.1f}, 0.11f, 0.14f);
    b.Box({0.4f, 0.1f}, 0.11f, 0.14f);
    b.Box({0.0f, -0.38f}, 0.64f, 0.48f, 0.14f);
    b.Erase();
    b.Circle({0.0f, -0.3f}, 0.13f);
    b.Box({0.0f, -0.48f}, 0.055f, 0.17f, 0.03f);
}

// A wooden haft from (0, -0.92) up to (0, top).
void Haft(GlIconBuilder& b, float top, float radius) {
    b.Fill(kWood);
    b.Capsule({0.0f, -0.92f}, {0.0f, top}, radius);
    b.Fill(kWoodDark);
    // The bands are 0.015 wider than the haft on each side, whatever radius the weapon passes.
    b.Box({0.0f, -0.62f}, radius + 0.015f, 0.05f, 0.02f);
    b.Box({0.0f, -0.8f}, radius + 0.015f, 0.05f, 0.02f);
}

// An axe blade on the right of the haft (mirror -1 puts it on the left).
void Blade(GlIconBuilder& b, float mirror, float reach) {
    // Only x is multiplied, so -1 reflects the blade and also reverses the order in which the
    // quad's corners turn.
    const float s = mirror;
    b.Fill();
    b.Quad({0.0f, 0.38f}, {0.0f, 0.66f}, {s * reach, 0.92f}, {s * reach, 0.1f});
    b.Ellipse({s * reach, 0.51f}, 0.15f, 0.42f);
    b.Fill(P::Light);
    // With reach 0.55 the light edge ends at 0.59 + 0.08 = 0.67, inside the blade's 0.70, so a
    // tinted rim remains.
    b.Ellipse({s * (reach + 0.04f), 0.51f}, 0.08f, 0.35f);
}

void WeaponAxe(GlIconBuilder& b) {
    b.Begin("weapon_Axe");
    b.SetFrame({-0.12f, -0.02f}, -28.0f, 0.9f);
    Haft(b, 0.78f, 0.09f);
    Blade(b, 1.0f, 0.55f);
    b.Fill(P::Shade);
    // Covers y 0.35 to 0.69, hiding the blade's root at 0.38 to 0.66 where it meets the haft.
    b.Box({0.0f, 0.52f}, 0.12f, 0.17f, 0.03f);
}

void WeaponHammer(GlIconBuilder& b) {
    b.Begin("weapon_Hammer");
    b.SetFrame({0.0f, -0.04f}, -30.0f, 0.95f);
    // The haft's rounded end reaches 0.45 + 0.09 = 0.54, inside the head's 0.35 to 0.85, so the
    // head drawn next hides it.
    Haft(b, 0.45f, 0.09f);
    b.Fill();
    b.Box({0.0f, 0.6f}, 0.56f, 0.25f, 0.06f);
    b.Fill(P::Light);
    b.Box({-0.5f, 0.6f}, 0.07f, 0.27f, 0.03f);
    b.Box({0.5f, 0.6f}, 0.07f, 0.27f, 0.03f);
    b.Fill(P::Shade);
    b.Box({0.0f, 0.6f}, 0.12f, 0.25f);
}

void WeaponBattleAxe(GlIconBuilder& b) {
    b.Begin("weapon_BattleAxe");
    b.SetFrame({0.0f, -0.04f}, -18.0f, 0.92f);
    Haft(b, 0.8f, 0.08f);
    b.Fill();
    // The spike starts at 0.74, below the haft's end, so no gap opens between them.
    b.Triangle({-0.09f, 0.74f}, {0.09f, 0.74f}, {0.0f, 1.04f});
    Blade(b, 1.0f, 0.58f);
    Blade(b, -1.0f, 0.58f);
    b.Fill(P::Shade);
    b.Box({0.0f, 0.52f}, 0.11f, 0.17f, 0.03f);
}

void WeaponShotgun(GlIconBuilder& b) {
    b.Begin("weapon_Shotgun");
    b.SetFrame({0.02f, -0.04f}, 28.0f, 0.98f);
    b.Fill();
    b.Box({0.26f, 0.2f}, 0.66f, 0.1f, 0.04f);
    b.Box({-0.36f, 0.1f}, 0.17f, 0.18f, 0.05f);
    // The lower half of a ring, centred on -90 degrees.
    b.Arc({-0.3f, -0.1f}, 0.11f, 0.045f, -90.0f, 90.0f);
    b.Fill(P::Light);
    b.Box({0.26f, 0.24f}, 0.62f, 0.03f);
    b.Fill(kWood);
    b.Quad({-0.48f, 0.26f}, {-0.98f, 0.06f}, {-0.98f, -0.38f}, {-0.48f, -0.06f});
    b.Box({0.36f, 0.0f}, 0.25f, 0.1f, 0.05f);
    // Three ridges 0.16 apart on the wooden grip, which runs from x 0.11 to 0.61.
    b.Fill(kWoodDark);
    b.Box({0.36f, 0.0f}, 0.035f, 0.1f);
    b.Box({0.2f, 0.0f}, 0.035f, 0.1f);
    b.Box({0.52f, 0.0f}, 0.035f, 0.1f);
}

void WeaponBazooka(GlIconBuilder& b) {
    b.Begin("weapon_Bazooka");
    b.SetFrame({0.0f, -0.02f}, 24.0f, 1.0f);
    // The grips come first because the tube, whose underside is at y -0.12, has to cover their
    // tilted tops.
    b.Fill(kWood);
    b.Box({-0.12f, -0.26f}, 0.085f, 0.2f, 0.04f, 12.0f);
    b.Box({0.26f, -0.22f}, 0.075f, 0.15f, 0.04f, 12.0f);
    b.Fill();
    b.Box({0.0f, 0.05f}, 0.76f, 0.17f, 0.05f);
    b.Box({-0.84f, 0.05f}, 0.1f, 0.23f, 0.04f);
    b.Box({0.8f, 0.05f}, 0.08f, 0.21f, 0.03f);
    b.Box({0.05f, 0.3f}, 0.12f, 0.08f, 0.02f);
    b.Fill(P::Light);
    b.Box({0.0f, 0.15f}, 0.7f, 0.035f);
    b.Fill(kAccent);
    // At 0.175 half height the bands stand just proud of the 0.17 tube and cross its light stripe.
    b.Box({0.46f, 0.05f}, 0.065f, 0.175f);
    b.Box({-0.52f, 0.05f}, 0.065f, 0.175f);
}

// An arrow up: the stat upgrade button.
void Upgrade(GlIconBuilder& b) {
    b.Begin("upgrade");
    b.Fill().Grow(0.05f);
    b.Triangle({-0.62f, 0.12f}, {0.62f, 0.12f}, {0.0f, 0.82f});
    // The shaft's top at 0.14 runs slightly into the arrowhead, whose base is at 0.12.
    b.Box({0.0f, -0.28f}, 0.2f, 0.42f, 0.02f);
    b.Fill(P::Light);
    b.Box({0.0f, -0.86f}, 0.52f, 0.08f, 0.05f);
}

}  // namespace

// The order here sets where each icon's shapes start in the builder, not how it is looked up.
// Backpack runs twice to give one picture two names, so its shapes are stored twice.
void AddIconDrawings(GlIconBuilder& icons) {
    SoundOn(icons);
    SoundOff(icons);
    Attack(icons);
    Weapon(icons);
    Hp(icons);
    Regen(icons);
    Backpack(icons, "capacity");
    Backpack(icons, "bag");
    Fire(icons);
    AttackSpeed(icons);
    Move(icons);
    Crit(icons);
    Meat(icons);
    Gem(icons);
    Wood(icons);
    Star(icons);
    Close(icons);
    Lock(icons);
    WeaponAxe(icons);
    WeaponHammer(icons);
    WeaponBattleAxe(icons);
    WeaponShotgun(icons);
    WeaponBazooka(icons);
    Upgrade(icons);
}

}  // namespace eng
