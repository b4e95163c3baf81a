#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>

// One touching point reported during a physics step: the pair of fixtures it joins. The rules act
// on who touched whom, once a point, so where and how the point lies is not kept.
struct ContactPoint {
  b2Fixture* fixtureA = nullptr;
  b2Fixture* fixtureB = nullptr;
};

// Records, during a step, the points of every touching pair of which at least one fixture is in
// the watched collision group, into a fixed buffer; points past its capacity in one step are
// dropped. Pairs outside the group (a crowd pressed against itself and the walls) are left out, so
// they can neither fill the buffer nor crowd out a point that counts. Filling it never allocates.
class ContactListener : public b2ContactListener {
 public:
  static constexpr int32_t MAX_CONTACT_POINTS = 2048;

  explicit ContactListener(int16_t watchedGroup) : watched(watchedGroup) {}
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void clearContactPoints() { contactPointCount = 0; }
  int32_t getContactPointCount() const { return contactPointCount; }
  const ContactPoint* getContactPoints() const { return contactPoints.data(); }

 private:
  bool isWatched(const b2Fixture& fixture) const { return fixture.GetFilterData().groupIndex == watched; }

  int16_t watched;
  std::array<ContactPoint, MAX_CONTACT_POINTS> contactPoints{};
  int32_t contactPointCount = 0;
};
