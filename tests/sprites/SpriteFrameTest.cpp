/*
 * Drives SpriteManager::update with test-owned services. RecordingBodies logs which sprites
 * receive which kind of body, and Shooter puts its nested Shot into play on its first think. The
 * fixture's frame runs one update pass, and drawn lists the texture ids that
 * addSpriteItemsToRenderList produces for the viewport. The tests check that a bot added during a
 * pass also thinks in it, and that an effect is removed after its sequence plays once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/RenderList.h"
#include "graphics/Viewport.h"
#include "platform/SdlInput.h"
#include "sprites/AnimatedSpriteType.h"
#include "sprites/Bot.h"
#include "sprites/SpriteBodies.h"
#include "sprites/SpriteManager.h"
#include "support/ScriptedInput.h"

namespace {

// Notes which sprites were given bodies, and of which kind.
struct RecordingBodies : SpriteBodies {
  void createBotBody(AnimatedSprite& sprite) override { bots.push_back(&sprite); }
  void createProjectileBody(AnimatedSprite& sprite) override { projectiles.push_back(&sprite); }
  // Helper bodies go into the same list as bot bodies, so these tests cannot tell the two apart.
  void createHelperBody(AnimatedSprite& sprite) override { bots.push_back(&sprite); }
  std::vector<AnimatedSprite*> bots, projectiles;
};

// Puts its shot into play, with a body, the first time it thinks.
struct Shooter : Bot {
  // Only the first think acts. The shot gets its projectile body before it is handed to the
  // manager.
  void think(SpriteManager& sprites, SpriteBodies& bodies) override {
    if (fired) return;
    fired = true;
    bodies.createProjectileBody(shot);
    sprites.addBot(shot);
  }
  std::unique_ptr<Bot> clone() const override { return std::make_unique<Shooter>(); }
  struct Shot : Bot {
    void think(SpriteManager&, SpriteBodies&) override { ++thoughts; }
    std::unique_ptr<Bot> clone() const override { return std::make_unique<Shot>(); }
    int thoughts = 0;
  } shot;
  bool fired = false;
};

// The sprites of a level with nothing else of the game: the frame's services are the test's own.
struct SpriteFrameTest : testing::Test {
  // The effect sequence shows image 70 for 2 frames, then 71 for 1. The effect test traces this:
  // 70 at spawn, 71 after two frames, nothing after a third.
  SpriteFrameTest() {
    viewport.setViewportWidth(320);
    viewport.setViewportHeight(240);
    sparkLook.setDimensions(16, 16);
    sparkLook.addAnimationSequence(SpriteManager::EFFECT_STATE);
    sparkLook.appendFrame(SpriteManager::EFFECT_STATE, 70, 2);
    sparkLook.appendFrame(SpriteManager::EFFECT_STATE, 71, 1);
  }
  // One update pass with the fixture's viewport, input and bodies; the third service is left null.
  void frame() { sprites.update({viewport, input, nullptr, bodies}); }
  std::vector<uint32_t> drawn() {
    RenderList list(100);
    sprites.addSpriteItemsToRenderList(list, viewport);
    std::vector<uint32_t> ids;
    // Texture ids are gathered in the order the render list yields its items.
    for (list.resetIterator(); list.hasNext();) ids.push_back(list.next().textureId);
    return ids;
  }

  SpriteManager sprites;
  Viewport viewport;
  SdlInput input{std::make_unique<ScriptedInput>()};
  RecordingBodies bodies;
  AnimatedSpriteType sparkLook;
};

TEST_F(SpriteFrameTest, ABotThatThinksPutsItsShotIntoPlayWithABodyOfTheLevelsAndItThinksInTheSamePass) {
  Shooter shooter;
  sprites.addBot(shooter);
  frame();
  EXPECT_EQ(bodies.projectiles, std::vector<AnimatedSprite*>{&shooter.shot});
  // The shooter and its shot.
  EXPECT_EQ(sprites.getBots().size(), 2u);
  // The shot was added partway through the pass and still thought once in that same pass.
  EXPECT_EQ(shooter.shot.thoughts, 1);
}

TEST_F(SpriteFrameTest, AnEffectPlaysItsSequenceOnceAndGoes) {
  sprites.spawnEffect(sparkLook, 20.0f, 20.0f, 0.0f);
  EXPECT_EQ(drawn(), std::vector<uint32_t>{70});
  frame();
  frame();
  EXPECT_EQ(drawn(), std::vector<uint32_t>{71});
  frame();
  EXPECT_TRUE(drawn().empty());
  // The effect is gone from the manager as well as from the drawing.
  EXPECT_EQ(sprites.countEffects(), 0u);
}

}  // namespace
