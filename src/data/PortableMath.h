#pragma once

// The few transcendental functions that play depends on (a wandering bot's heading, a sprite's
// facing), computed from + - * / and the square root alone, which IEEE 754 rounds the same on every
// machine. The C libraries' own differ in the last bits between the desktop (glibc) and the
// browser build (musl): a few in a hundred results, enough for a replay recorded in one to part
// from the other. Accurate to a few units in the last place; angles in radians.
namespace PortableMath {
double sin(double x);
double cos(double x);
// x within [-1, 1]; the angle within [0, pi].
double acos(double x);
}  // namespace PortableMath
