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

// Records the points of every touching pair during a step into a fixed buffer; points past its
// capacity in one step are dropped. Filling it never allocates.
class ContactListener : public b2ContactListener {
 public:
  static constexpr int32_t MAX_CONTACT_POINTS = 2048;

  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void clearContactPoints() { contactPointCount = 0; }
  int32_t getContactPointCount() const { return contactPointCount; }
  const ContactPoint* getContactPoints() const { return contactPoints.data(); }

 private:
  std::array<ContactPoint, MAX_CONTACT_POINTS> contactPoints{};
  int32_t contactPointCount = 0;
};
