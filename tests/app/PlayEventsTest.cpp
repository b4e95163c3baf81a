#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/GameStateManager.h"
#include "app/PlayEventListener.h"
#include "app/PlayEventQueue.h"
#include "game/bots/BotFactory.h"
#include "game/bots/Projectile.h"
#include "game/bots/RandomFloatingBot.h"
#include "platform/KeyCodes.h"
#include "sprites/SpriteManager.h"
#include "support/TestEnvironment.h"
#include "script/TileEventScript.h"

namespace {

// Hears every event and notes each frame's end, so what came in which frame can be told apart.
struct Recorder : PlayEventListener {
  void onPlayEvent(const PlayEvent& event) override { heard.push_back(event); }
  void onFrameDone() override { ++framesDone; }
  // The kinds heard since the last call.
  std::vector<PlayEvent::Kind> take() {
    std::vector<PlayEvent::Kind> kinds;
    for (const PlayEvent& event : heard) kinds.push_back(event.kind);
    heard.clear();
    return kinds;
  }
  std::vector<PlayEvent> heard;
  int framesDone = 0;
};

// Posts an event of its own while it hears one.
struct Echo : PlayEventListener {
  explicit Echo(PlayEventQueue& queue) : queue(queue) {}
  void onPlayEvent(const PlayEvent& event) override {
    if (event.kind == PlayEvent::SHOT_FIRED) queue.post(PlayEvent{PlayEvent::EMPTY_CLIP});
  }
  PlayEventQueue& queue;
};

using Kinds = std::vector<PlayEvent::Kind>;

TEST(PlayEventQueue, HandsEveryEventToEveryListenerInOrderOnceAndEndsEachFrame) {
  PlayEventQueue queue;
  Recorder first, second;
  Echo echo(queue);
  queue.addListener(first);
  queue.addListener(echo);
  queue.addListener(second);
  queue.post(PlayEvent{PlayEvent::SHOT_FIRED});
  queue.post(PlayEvent{PlayEvent::BOT_HIT});
  queue.dispatch();
  EXPECT_EQ(first.take(), (Kinds{PlayEvent::SHOT_FIRED, PlayEvent::BOT_HIT}));
  EXPECT_EQ(second.take(), (Kinds{PlayEvent::SHOT_FIRED, PlayEvent::BOT_HIT}));
  // What a listener posted while hearing waits for the next frame; a frame without events still ends.
  EXPECT_EQ(queue.size(), 1u);
  queue.dispatch();
  EXPECT_EQ(first.take(), Kinds{PlayEvent::EMPTY_CLIP});
  EXPECT_EQ(second.take(), Kinds{PlayEvent::EMPTY_CLIP});
  queue.dispatch();
  EXPECT_TRUE(first.take().empty());
  EXPECT_EQ(first.framesDone, 3);

  queue.removeListener(second);
  queue.post(PlayEvent{PlayEvent::BOT_KILLED});
  queue.dispatch();
  EXPECT_EQ(first.take(), Kinds{PlayEvent::BOT_KILLED});
  EXPECT_TRUE(second.take().empty());
}

TEST(PlayEventQueue, AFullQueueDropsFurtherEventsAndClearForgetsThePending) {
  PlayEventQueue queue;
  Recorder recorder;
  queue.addListener(recorder);
  for (size_t i = 0; i < PlayEventQueue::CAPACITY + 10; ++i) queue.post(PlayEvent{PlayEvent::BOT_HIT});
  EXPECT_EQ(queue.size(), PlayEventQueue::CAPACITY);
  queue.dispatch();
  EXPECT_EQ(recorder.take().size(), PlayEventQueue::CAPACITY);
  queue.post(PlayEvent{PlayEvent::BOT_HIT});
  queue.clear();
  queue.dispatch();
  EXPECT_TRUE(recorder.take().empty());
}

// The real game, frame by frame: each of the seven is heard in the frame in which it happens, and
// only then.
class PlayEventsInPlay : public testing::Test {
 protected:
  PlayEventsInPlay() {
    test.factory().buildAllTypesAndPools(*test.graphics().getWorldTextureManager(), test.sprites());
    test.startControlledLevel();
    test.physics().createTileBodies();
    test.game().getEvents().addListener(recorder);
    test.input().mouse = {500, 240};
  }
  ~PlayEventsInPlay() override { test.game().getEvents().removeListener(recorder); }

  // One frame with these keys held; what was heard in it.
  Kinds frame(const std::vector<int>& held = {}) {
    test.input().hold(held);
    test.step();
    return recorder.take();
  }
  // Frames until something is heard (at most a second of them).
  Kinds untilHeard() {
    for (int i = 0; i < 60; ++i) {
      const Kinds kinds = frame();
      if (!kinds.empty()) return kinds;
    }
    return {};
  }
  SpriteProperties& player() { return test.sprites().getPlayer().getProperties(); }
  void standOnMarker() {
    // The player's image centred on the marker's square.
    const OverlayImage& marker = *test.running().getTileEvents().getEventMarker();
    const AnimatedSpriteType& look = *test.sprites().getPlayer().getSpriteType();
    test.sprites().getPlayer().getBody()->SetTransform(
        b2Vec2(static_cast<float>(marker.x + (marker.width - look.getTextureWidth()) / 2),
               static_cast<float>(marker.y + (marker.height - look.getTextureHeight()) / 2)),
        0.0f);
  }
  void runScriptTo(int32_t counter) {
    TileEventScript& events = test.running().getTileEvents();
    while (events.getEventCounter() < counter) events.runScript("TileEventScript1.lua");
  }

  TestEnvironment test{TestEnvironment::botPlay()};
  Recorder recorder;
};

TEST_F(PlayEventsInPlay, EachOfTheSevenIsHeardInTheFrameItHappensInOrder) {
  EXPECT_TRUE(frame().empty());
  // A shot: a click reaches the controls in the frame after it, and the shot leaves then, one
  // round fewer in the clip.
  player().ammoInClip = 30;
  EXPECT_TRUE(frame({KeyCodes::LEFT_BUTTON}).empty());
  EXPECT_EQ(player().ammoInClip, 30);
  EXPECT_EQ(frame(), Kinds{PlayEvent::SHOT_FIRED});
  EXPECT_EQ(player().ammoInClip, 29);
  // The trigger on an empty clip, in the same way.
  player().ammoInClip = 0;
  EXPECT_TRUE(frame({KeyCodes::LEFT_BUTTON}).empty());
  EXPECT_EQ(frame(), Kinds{PlayEvent::EMPTY_CLIP});
  EXPECT_TRUE(frame().empty());

  // An enemy far from the player, shot four times: three hits, then its death, each in the
  // step the shot lands in.
  RandomFloatingBot& enemy = test.factory().createRandomFloatingBot(test.physics(), 2, 20, 180, 300, 300);
  test.sprites().addBot(enemy);
  for (int shot = 1; shot <= 4; ++shot) {
    const SpriteProperties& at = enemy.getProperties();
    test.sprites().addBot(test.factory().createProjectile(test.physics(), at.x - 50.0f, at.y, at.x, at.y));
    EXPECT_EQ(untilHeard(), Kinds{shot < 4 ? PlayEvent::BOT_HIT : PlayEvent::BOT_KILLED}) << shot;
    EXPECT_EQ(enemy.getProperties().hitPoints, 100 - 25 * shot) << shot;
  }

  // An enemy on the player: hurt in the first step they touch.
  RandomFloatingBot& biter =
      test.factory().createRandomFloatingBot(test.physics(), 2, 20, 180, static_cast<int32_t>(player().x) + 8,
                                             static_cast<int32_t>(player().y));
  test.sprites().addBot(biter);
  EXPECT_EQ(frame(), Kinds{PlayEvent::PLAYER_HURT});
  EXPECT_EQ(player().hitPoints, 95);
  test.sprites().getPlayer().setInvincible(true);
  EXPECT_TRUE(frame().empty());

  // The level's script places the markers: an objective, then the level's last.
  runScriptTo(1);
  standOnMarker();
  EXPECT_EQ(frame(), Kinds{PlayEvent::OBJECTIVE_REACHED});
  EXPECT_EQ(test.state().getCurrentState(), GS_OBJECTIVE);
  EXPECT_TRUE(frame({KeyCodes::TAB}).empty());
  ASSERT_EQ(test.state().getCurrentState(), GS_GAME_IN_PROGRESS);
  runScriptTo(3);
  standOnMarker();
  EXPECT_EQ(frame(), Kinds{PlayEvent::LEVEL_COMPLETE});
  EXPECT_EQ(test.state().getCurrentState(), GS_LEVEL_COMPLETE);
}

}  // namespace
