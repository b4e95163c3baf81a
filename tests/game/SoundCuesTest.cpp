#include <SDL.h>
#include <SDL_mixer.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameStateManager.h"
#include "audio/GameAudio.h"
#include "game/bots/BotFactory.h"
#include "game/hud/HitFeedback.h"
#include "game/bots/Projectile.h"
#include "game/bots/RandomFloatingBot.h"
#include "graphics/OverlayImage.h"
#include "platform/KeyCodes.h"
#include "sprites/SpriteManager.h"
#include "support/DiskAudio.h"
#include "support/TestEnvironment.h"
#include "script/TileEventScript.h"

namespace {

// The shipped sound banks, opened the way the entry point opens them.
GameAudio& openShippedAudio(Game& game) {
  game.initAudio(L"music/Music.xwb", L"music/Music.xsb", L"music/SoundEffects.xwb", L"music/SoundEffects.xsb");
  return *game.getAudio();
}

RandomFloatingBot& enemyAt(TestEnvironment& test, int32_t x, int32_t y) {
  RandomFloatingBot& bot = test.factory().createRandomFloatingBot(test.physics(), 2, 20, 180, x, y);
  test.sprites().addBot(bot);
  return bot;
}

// A shot from 50 pixels left of the bot, and the physics step in which it lands.
void shootAt(TestEnvironment& test, const Bot& target) {
  const SpriteProperties& at = target.getProperties();
  test.sprites().addBot(test.factory().createProjectile(test.physics(), at.x - 50.0f, at.y, at.x, at.y));
  test.physicsStep();
}

// The player steps on the current objective's marker.
void reachMarker(TestEnvironment& test) {
  const OverlayImage& marker = *test.state().getTileEvents()->getEventMarker();
  test.sprites().getPlayer().getProperties().setPosition(static_cast<float>(marker.x + 10),
                                                         static_cast<float>(marker.y + 10));
  test.state().checkTileEvent(test.game());
  // What the rules posted is heard as the frame's logic ends.
  test.game().getEvents().dispatch();
}

struct Case {
  const char* cue;
  uint16_t (GameAudio::*id)() const;
  std::function<void(TestEnvironment&)> event;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"BotHit", &GameAudio::getBotHitCue, [](TestEnvironment& test) { shootAt(test, enemyAt(test, 400, 400)); }},
      {"BotDeath", &GameAudio::getBotDeathCue,
       [](TestEnvironment& test) {
         RandomFloatingBot& bot = enemyAt(test, 400, 400);
         bot.getProperties().hitPoints = 25;
         shootAt(test, bot);
       }},
      {"PlayerHurt", &GameAudio::getPlayerHurtCue,
       [](TestEnvironment& test) {
         test.level().setUpPlayer(300.0f, 300.0f);
         test.physics().createTileBodies();
         enemyAt(test, 310, 300);
         test.physicsStep();
       }},
      {"ObjectiveReached", &GameAudio::getObjectiveReachedCue,
       [](TestEnvironment& test) {
         test.state().getTileEvents()->runScript("TileEventScript1.lua");
         reachMarker(test);
       }},
      {"LevelComplete", &GameAudio::getLevelCompleteCue,
       [](TestEnvironment& test) {
         TileEventScript& events = *test.state().getTileEvents();
         for (int event = 0; event < TileEventScript::EVENTS_PER_LEVEL; ++event) events.runScript("TileEventScript1.lua");
         reachMarker(test);
         EXPECT_EQ(test.state().getCurrentState(), GS_LEVEL_COMPLETE);  // the last level, held before the end
       }},
      {"EmptyClipClick", &GameAudio::getEmptyClipClickCue,
       [](TestEnvironment& test) {
         test.startControlledLevel();
         test.sprites().getPlayer().getProperties().ammoInClip = 0;
         test.pollMouse(500, 240);
         test.pollMouse(500, 240, true);
         test.pollMouse(500, 240);  // the click counts once the button is up
       }},
  };
  return all;
}

// Each new cue, played by its event in the game, reaches SDL's disk driver as sound; without the
// event the driver writes only silence.
TEST(SoundCues, EachEventPlaysItsCueAndNothingElseSounds) {
  const ScratchFolder scratch;
  const std::filesystem::path output = scratch.folder() / "output.raw";
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.cue);
    for (const bool happens : {false, true}) {
      const DiskAudio disk(output);
      {
        TestEnvironment test{TestEnvironment::botPlay()};
        GameAudio& audio = openShippedAudio(test.game());
        ASSERT_TRUE(audio.hasDevice());
        test.factory().buildAllTypesAndPools(*test.graphics().getWorldTextureManager(), test.sprites());
        if (happens) {
          c.event(test);
          EXPECT_TRUE(audio.isEffectPlaying((audio.*c.id)()));
          EXPECT_EQ(Mix_Playing(-1), 1) << "another sound plays with it";
        }
        SDL_Delay(250);
      }
      ASSERT_GT(disk.writtenBytes(), 1000u) << "the disk driver wrote nothing";
      if (happens) {
        EXPECT_GT(disk.soundingBytes(), 1000u);
      } else {
        EXPECT_EQ(disk.soundingBytes(), 0u);
      }
    }
  }
}

// The ambience loops while a level is on screen, pause included, and stops when play is left;
// the menu music is not started again.
TEST(SoundCues, TheAmbienceLoopsInPlayAndStopsOutsideIt) {
  const ScratchFolder scratch;
  const DiskAudio disk(scratch.folder() / "output.raw");
  {
    TestEnvironment test{TestEnvironment::botPlay()};
    GameAudio& audio = openShippedAudio(test.game());
    test.drawFrame();
    EXPECT_FALSE(audio.isMusicPlaying()) << "at the menu nothing starts but the menu music";
    for (GameState state : {GS_GAME_IN_PROGRESS, GS_PAUSED, GS_GAME_IN_PROGRESS}) {
      test.state().setCurrentState(state);
      test.drawFrame();
      EXPECT_TRUE(audio.isAmbiencePlaying()) << state;
    }
    SDL_Delay(250);
    test.state().setCurrentState(GS_MAIN_MENU);
    test.drawFrame();
    EXPECT_FALSE(audio.isMusicPlaying());
  }
  EXPECT_GT(disk.soundingBytes(), 1000u);
}

// Enemies touching the player hurt it every physics step; its cry starts at most once in
// HURT_SOUND_INTERVAL steps, and an invincible player neither flashes nor cries.
TEST(SoundCues, TheHurtCryIsHeldToOneInItsInterval) {
  for (const bool invincible : {false, true}) {
    TestEnvironment test{TestEnvironment::botPlay()};
    openShippedAudio(test.game());
    AnimatedSprite& player = test.level().setUpPlayer(300.0f, 300.0f);
    player.getProperties().hitPoints = 1000;
    player.setInvincible(invincible);
    test.physics().createTileBodies();
    b2Body& enemy = *enemyAt(test, 310, 300).getBody();
    const int steps = 2 * HitFeedback::HURT_SOUND_INTERVAL + 1;
    for (int step = 0; step < steps; ++step) {
      // Held against the player: the step pushes the two apart.
      enemy.SetTransform(b2Vec2(player.getProperties().x + 10.0f, player.getProperties().y), 0.0f);
      enemy.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
      test.physicsStep();
    }
    if (!invincible) {
      ASSERT_EQ(player.getProperties().hitPoints, 1000 - 5 * steps) << "the enemy let go";
    }
    // The cries are 220 ms long and no time has passed: every one started still plays.
    EXPECT_EQ(Mix_Playing(-1), invincible ? 0 : 3) << "invincible " << invincible;
    EXPECT_EQ(player.getFlashFrames(), invincible ? 0 : HitFeedback::PLAYER_FLASH_FRAMES);
  }
}

}  // namespace
