/*
 * Hashes the running level into a StateHash and names the fields that differ between two such
 * hashes. Each hashed field is its own FNV-1a chain from the offset basis, fed the player first
 * and then every bot in the sprite manager's order, so the same sprites in another order give
 * another hash. Bots alive, objectives and state are kept as plain numbers so that `differences`
 * can print them.
 */
#include "game/replay/LevelStateHash.h"

#include <algorithm>
#include <list>

#include "app/PlayContext.h"
#include "data/BitCast.h"
#include "game/replay/ReplayFormat.h"
#include "sprites/Bot.h"
#include "sprites/SpriteKind.h"
#include "world/Level.h"

namespace {

// Continues an FNV-1a chain over the value's four bytes as they lie in memory.
uint32_t mix(uint32_t hash, uint32_t value) { return ReplayFormat::fnv32(&value, sizeof value, hash); }
// By its bits, not its value: 0.0 and -0.0 hash differently.
uint32_t mix(uint32_t hash, float value) { return mix(hash, bitCast<uint32_t>(value)); }

void add(Replay::StateHash& hash, const AnimatedSprite& sprite) {
  const SpriteProperties& at = sprite.getProperties();
  // The kind goes in before the coordinates, so a sprite of another kind at the same spot still
  // changes the hash.
  hash.positions = mix(mix(mix(hash.positions, static_cast<uint32_t>(sprite.getKind())), at.x), at.y);
  hash.velocities = mix(mix(hash.velocities, at.velocityX), at.velocityY);
  // Only the low 16 bits are mixed, through the unsigned cast.
  hash.hitPoints = mix(hash.hitPoints, static_cast<uint32_t>(static_cast<uint16_t>(at.hitPoints)));
}

}  // namespace

Replay::StateHash LevelStateHash::of(PlayContext& play) {
  Replay::StateHash hash;
  Level* level = play.getLevel();
  // Every field keeps its default of 0.
  if (!level) return hash;
  const uint32_t start = ReplayFormat::fnv32(nullptr, 0);
  hash.positions = hash.velocities = hash.hitPoints = start;
  const SpriteManager& sprites = level->getSprites();
  const SpriteProperties& player = sprites.getPlayer().getProperties();
  add(hash, sprites.getPlayer());
  for (const Bot* bot : sprites.getBots()) {
    add(hash, *bot);
    // Projectiles are hashed like any bot but are not counted as alive.
    if (bot->getKind() != SpriteKind::PROJECTILE) ++hash.botsAlive;
  }
  // A chain of its own, from the basis again: the clip first, then the reserve.
  hash.ammunition = mix(mix(start, static_cast<uint32_t>(player.ammoInClip)), static_cast<uint32_t>(player.ammoReserve));
  hash.objectives = static_cast<uint32_t>(level->getTileEvents().getEventCounter());
  hash.state = static_cast<uint32_t>(play.getCurrentState());
  return hash;
}

std::string LevelStateHash::differences(const Replay::StateHash& recorded, const Replay::StateHash& played) {
  std::string named;
  // Adds ", " before every name but the first: differing positions and bots alive give "positions,
  // bots alive (recorded 3, played 2)", and equal hashes give "".
  const auto name = [&named](bool differs, const char* what) {
    if (!differs) return;
    if (!named.empty()) named += ", ";
    named += what;
  };
  name(recorded.positions != played.positions, "positions");
  name(recorded.velocities != played.velocities, "velocities");
  name(recorded.hitPoints != played.hitPoints, "hit points");
  name(recorded.ammunition != played.ammunition, "ammunition");
  if (recorded.botsAlive != played.botsAlive) {
    // The concatenated temporary lives to the end of the call, so its c_str stays valid while name
    // copies it.
    name(true, ("bots alive (recorded " + std::to_string(recorded.botsAlive) + ", played " +
                std::to_string(played.botsAlive) + ")").c_str());
  }
  if (recorded.objectives != played.objectives) {
    name(true, ("objectives (recorded " + std::to_string(recorded.objectives) + ", played " +
                std::to_string(played.objectives) + ")").c_str());
  }
  if (recorded.state != played.state) {
    name(true, ("game state (recorded " + std::to_string(recorded.state) + ", played " +
                std::to_string(played.state) + ")").c_str());
  }
  return named;
}
