#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "sprites/Bot.h"

// A bot whose behaviour the test supplies; by default it only counts its turns.
class TestBot : public Bot {
 public:
  void think(SpriteManager&, SpriteBodies&) override {
    ++thinkCount;
    if (onThink) onThink();
  }
  std::unique_ptr<Bot> clone() const override { return std::make_unique<TestBot>(); }

  int32_t thinkCount = 0;
  std::function<void()> onThink;
};
