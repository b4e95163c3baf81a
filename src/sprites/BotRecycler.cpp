/*
 * Keeps one prototype per type name and a list of idle clones per name. Lists are filled by
 * cloning the prototype: once by initRecyclableBots, or ten at a time when retrieveBot finds the
 * list empty. Bots move out by value and come back through recycleBot, so each bot has exactly one
 * owner at any time.
 */
#include "sprites/BotRecycler.h"

void BotRecycler::registerBotType(const std::wstring& name, std::unique_ptr<Bot> prototype) {
  if (prototype) registeredBotTypes.try_emplace(name, std::move(prototype));
}

void BotRecycler::appendClones(std::list<std::unique_ptr<Bot>>& bots, const Bot& prototype, size_t count) {
  for (size_t i = 0; i < count; ++i) bots.push_back(prototype.clone());
}

void BotRecycler::initRecyclableBots(const std::wstring& name, size_t count) {
  const auto prototype = registeredBotTypes.find(name);
  // A name that already has a list, even an empty one made by retrieveBot, is left alone, so this
  // fills the list only before its first use.
  if (prototype == registeredBotTypes.end() || recyclableBots.count(name) != 0) return;
  appendClones(recyclableBots[name], *prototype->second, count);
}

std::unique_ptr<Bot> BotRecycler::retrieveBot(const std::wstring& name) {
  const auto prototype = registeredBotTypes.find(name);
  if (prototype == registeredBotTypes.end()) return nullptr;
  // A registered name without a list gets one here.
  std::list<std::unique_ptr<Bot>>& bots = recyclableBots[name];
  // An empty list is refilled with REFILL_COUNT clones; the other nine stay idle after the front
  // one is handed out.
  if (bots.empty()) appendClones(bots, *prototype->second, REFILL_COUNT);
  std::unique_ptr<Bot> bot = std::move(bots.front());
  bots.pop_front();
  return bot;
}

std::unique_ptr<Bot> BotRecycler::recycleBot(const std::wstring& name, std::unique_ptr<Bot> bot) {
  if (bot && isRegistered(name)) recyclableBots[name].push_back(std::move(bot));
  // After a successful push the moved-from pointer is null; otherwise the caller's bot comes back
  // unchanged.
  return bot;
}

size_t BotRecycler::idleCount(const std::wstring& name) const {
  const auto bots = recyclableBots.find(name);
  return bots == recyclableBots.end() ? 0 : bots->second.size();
}
