// How a damaged arena car looks, made from the particle system's own presets: smoke
// that darkens and thickens as health falls, fire near the end, the explosion at death,
// and the burnt, still wreck that stays a moment before it is cleared away.
#pragma once

namespace zd {
class GameObject;
class ParticleSystem;
} // namespace zd

namespace ZantorGames::ArenaCrashEffects {

/// Seconds a wreck stays where it died.
inline constexpr float kWreckSeconds = 5;

zd::ParticleSystem* makeSmoke(zd::GameObject& parent);
zd::ParticleSystem* makeFire(zd::GameObject& parent);
/// A single burst with a dark cloud after it.
zd::ParticleSystem* makeExplosion(zd::GameObject& parent);

/// Smoke for this health: thin and grey at the smoke threshold, thick and black near zero.
void thicken(zd::ParticleSystem& smoke, float health);
/// Smoke particles a second at this health (0 above the smoke threshold).
float smokeRate(float health);

/// Chars the car's paint and glass.
void burn(zd::GameObject& car);
/// Stops the car where it is, burns it and clears it after `kWreckSeconds`.
void leaveWreck(zd::GameObject& car);

} // namespace ZantorGames::ArenaCrashEffects
