/*
 * Fills the listener's buffer during each step: every manifold point of a contact touching the
 * watched group adds its fixture pair while room remains.
 */
#include "world/ContactListener.h"

void ContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
  if (!isWatched(*contact->GetFixtureA()) && !isWatched(*contact->GetFixtureB())) return;
  const int32_t points = contact->GetManifold()->pointCount;
  for (int32_t i = 0; i < points && contactPointCount < MAX_CONTACT_POINTS; ++i) {
    contactPoints[static_cast<size_t>(contactPointCount++)] = ContactPoint{contact->GetFixtureA(), contact->GetFixtureB()};
  }
}
