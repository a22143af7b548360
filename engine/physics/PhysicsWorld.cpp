/*
 * Answers ray, sphere-sweep and overlap queries on the Bullet world held in PhysicsState, and
 * passes components joining, leaving or changing on to that state. A query first syncs the state,
 * then runs a callback struct over the world: needsCollision turns objects away early or settles
 * simple shapes itself, and addSingleResult judges what the narrow phase finds. Rays and sweeps
 * end in Fill, which turns the winning record into a RaycastHit. A component's `_record` tells
 * whether it is registered: adding one that has a record, or removing one that has none, does
 * nothing.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <optional>

#include "engine/physics/SphereSweep.h"
#include "engine/physics/internal/PhysicsState.h"
#include "engine/physics/internal/RayCaster.h"

namespace Engine {

namespace {

// Queries without a finite reach stop here.
constexpr float FarDistance = 10000;

// Ignore matches neither case and so gives false, whatever the settings say.
bool HitsTriggers(QueryTriggerInteraction triggers, const PhysicsSettings& settings) {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && settings.queriesHitTriggers);
}

// The tests shared by the query callbacks. `accepts` is null for queries without a caller's
// filter, and the function inside it may be empty too; either way the layer and trigger tests
// still apply.
struct Filter {
    LayerMask mask;
    bool triggers;
    const ColliderFilter* accepts = nullptr;
    // The caller's function runs last, for colliders that have passed the layer and trigger tests.
    // `staticOnly` is not looked at here, because it concerns the whole object: MayAccept and
    // NearestRay::needsCollision check it.
    bool Accepts(const ColliderRecord* r) const {
        return r && mask.Contains(r->component->GetGameObject().Layer()) &&
               (triggers || !r->component->IsTrigger()) &&
               (!accepts || !accepts->accepts || accepts->accepts(*r->component));
    }
    // Whether the object stands for one collider only, which MayAccept answers for whole.
    static bool Single(const btCollisionObject* object) {
        return object->getUserIndex() == ColliderObject || !object->getCollisionShape()->isCompound();
    }
    // Whether any collider of the object may be reported: the others need no narrow phase.
    bool MayAccept(const btCollisionObject* object) const {
        // `accepts` must not be null here; NearestRay::needsCollision returns before this call
        // when there is none.
        if (accepts->staticOnly && object->getUserIndex() == BodyObject) return false;
        if (Single(object)) return Accepts(PhysicsState::Resolve(object, -1));
        const btCollisionShape* shape = object->getCollisionShape();
        const int children = static_cast<const btCompoundShape*>(shape)->getNumChildShapes();
        for (int child = 0; child < children; ++child)
            if (Accepts(PhysicsState::Resolve(object, child))) return true;
        return false;
    }
};

// A normal is a direction, so it takes the object's rotation but not its position.
btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    return inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// For a compound shape the index names the child that was hit, from which Resolve finds the
// collider; -1 stands for no child.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Keeps the nearest accepted hit of a ray. Bullet starts m_closestHitFraction at 1, the ray's end,
// and each accepted hit lowers it, so a later hit has to be nearer to replace `best`.
struct NearestRay : btCollisionWorld::RayResultCallback {
    Filter filter;
    ColliderRecord* best = nullptr;
    btVector3 normal{0, 0, 0};

    explicit NearestRay(Filter f) : filter(f) {}
    // A lone sphere, box or capsule is met exactly before the filter, which reaches into the collider's
    // object, is asked about it.
    static bool ShapeFirst(const btCollisionObject* object) {
        return Filter::Single(object) && RayCaster::Handles(*object->getCollisionShape());
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        // Without a caller's filter, the layer and trigger tests wait until addSingleResult.
        if (!filter.accepts) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Only the cheap body check is made for these shapes; the rest of the filter runs in
        // addSingleResult, once the ray is known to meet them.
        if (ShapeFirst(object)) return !(filter.accepts->staticOnly && object->getUserIndex() == BodyObject);
        return filter.MayAccept(object);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        ColliderRecord* c = PhysicsState::Resolve(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // needsCollision has taken a lone collider of another shape already.
        const bool taken =
            filter.accepts && Filter::Single(r.m_collisionObject) && !ShapeFirst(r.m_collisionObject);
        // Skipping the test for a taken collider keeps the caller's function from running twice on
        // it. A compound is asked again, since MayAccept showed only that some child passes, not
        // that this one does.
        if (!taken && !filter.Accepts(c)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        normal = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        return r.m_hitFraction;
    }
};

// Takes the first collider the filter accepts, nearest or not: a hit at the start leaves the walk
// nothing further to look at.
struct AnyRay : NearestRay {
    using NearestRay::NearestRay;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        NearestRay::addSingleResult(r, normalInWorldSpace);
        // The zero overwrites the hit's real fraction, so after the cast `best` alone has meaning,
        // and RaycastAny reads nothing else.
        if (best) m_closestHitFraction = 0;
        return m_closestHitFraction;
    }
};

// Keeps the nearest accepted hit of a moving sphere. Hits come from needsCollision for shapes that
// SphereSweep handles and from addSingleResult for the others; both go through Keep and so compete
// on one m_closestHitFraction.
struct NearestSweep : btCollisionWorld::ConvexResultCallback {
    Filter filter;
    SphereSweep sweep;
    ColliderRecord* best = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};

    NearestSweep(Filter f, const SphereSweep& s) : filter(f), sweep(s) {}

    // Bullet asks needsCollision of a const callback; the callback itself is not const.
    void Keep(ColliderRecord* record, btScalar fraction, const btVector3& at,
              const btVector3& towards) const {
        auto& self = const_cast<NearestSweep&>(*this);
        self.m_closestHitFraction = fraction;
        self.best = record;
        self.point = at;
        self.normal = towards;
    }

    // Lone spheres and capsules are swept here exactly, and colliders the sphere starts in (the caster's
    // own among them) are never hits: Bullet's narrow phase, and its penetration solver, see neither.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ConvexResultCallback::needsCollision(proxy) ||
            !sweep.PassesNear(proxy->m_aabbMin, proxy->m_aabbMax))
            return false;
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Children of a compound can belong to different colliders, so the object as a whole
        // cannot be refused here; addSingleResult filters by the child that was hit.
        if (object.getCollisionShape()->isCompound()) return true;
        if (sweep.StartsInside(object)) return false;
        ColliderRecord* record = PhysicsState::Resolve(&object, -1);
        // For shapes left to Bullet the filter goes first, which spares the narrow phase for
        // colliders that could not be reported.
        if (!SphereSweep::Handles(object)) return filter.Accepts(record);
        // The shape first: it is at hand, while the filter reaches into the collider's object.
        if (std::optional<SphereSweepHit> hit = sweep.Cast(object);
            hit && hit->fraction > 0 && hit->fraction < m_closestHitFraction && filter.Accepts(record)) {
            Keep(record, hit->fraction, hit->point, hit->normal);
        }
        // Kept or not, the object is settled by now; returning true would have Bullet sweep it a
        // second time.
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = PhysicsState::Resolve(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        // A collider the sphere starts inside is not a hit of the sweep.
        if (!filter.Accepts(c) || r.m_hitFraction <= 0 || r.m_hitFraction >= m_closestHitFraction) {
            return m_closestHitFraction;
        }
        // Despite its name, m_hitPointLocal holds a world-space point in Bullet's convex sweeps,
        // so only the normal may need turning.
        Keep(c, r.m_hitFraction, r.m_hitPointLocal,
             WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace));
        return r.m_hitFraction;
    }
};

// Gathers the colliders that touch a sphere. `center` and `radius` repeat the probe's pose and
// size for the direct tests. One collider can enter `found` several times, once per contact point,
// and OverlapSphere removes the repeats.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    Filter filter;
    const btCollisionObject* probe;
    btVector3 center;
    btScalar radius;
    bool fewLayers;
    std::vector<ColliderRecord*>& found;

    OverlapCollector(Filter f, const btCollisionObject* p, const btVector3& c, btScalar r,
                     std::vector<ColliderRecord*>& into)
        : filter(f),
          probe(p),
          center(c),
          radius(r),
          fewLayers(PhysicsState::FewLayers(f.mask)),
          found(into) {}

    // Lone spheres, capsules and boxes are answered here, and bodies with no collider the filter takes
    // are left out: Bullet's narrow phase sees only the rest.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object.getCollisionShape();
        if (shape->isCompound()) {
            const auto& compound = *static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                // One accepted child is enough to send the compound on; contacts with its other
                // children are turned away in addSingleResult.
                if (filter.Accepts(PhysicsState::Resolve(&object, i))) return true;
            }
            return false;
        }
        // The shape is at hand, while the filter reaches into the collider's object; but when few
        // layers are asked for (an enemy looking for the player) the filter turns most objects away.
        ColliderRecord* record = PhysicsState::Resolve(&object, -1);
        if (fewLayers && !filter.Accepts(record)) return false;
        const std::optional<bool> touches = SphereSweep::Touches(object, center, radius);
        // `touches` has three states: true, false, and empty when SphereSweep has no direct
        // answer. An empty optional does not equal false, so that case passes this line and goes
        // on to Bullet below.
        if (touches == false) return false;
        // The filter runs once per object: before the shape test when `fewLayers` is set, here
        // when it is not.
        if (!fewLayers && !filter.Accepts(record)) return false;
        if (!touches) return true;
        const_cast<OverlapCollector*>(this)->found.push_back(record);
        return false;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points a little apart; only touching counts.
        if (cp.getDistance() > 0) return 0;
        // The probe can be on either side of the pair, so the other object is found by comparison.
        const btCollisionObjectWrapper* other = a->getCollisionObject() == probe ? b : a;
        const btCollisionObject* object = other->getCollisionObject();
        // A ColliderObject carries its record itself. For other objects the record sits on the
        // shape, and the wrapper holds the child shape that was touched, which tells the colliders
        // of one body apart.
        auto* r = static_cast<ColliderRecord*>(object->getUserIndex() == ColliderObject
                                                   ? object->getUserPointer()
                                                   : other->getCollisionShape()->getUserPointer());
        if (filter.Accepts(r)) found.push_back(r);
        return 0;
    }
};

// `record` must not be null; the queries return false before this when nothing was hit, leaving
// the caller's `hit` as it was.
void Fill(RaycastHit& hit, ColliderRecord* record, const btVector3& point, const btVector3& normal,
          float distance) {
    hit.collider = record->component;
    hit.point = FromBullet(point);
    // Normalizing a vector of almost no length would divide by nearly zero, so such a normal is
    // reported as zero.
    hit.normal = normal.fuzzyZero() ? Vector3(0) : FromBullet(normal.normalized());
    hit.distance = distance;
}

// The stretch of a ray a query looks along, with the world brought up to date for it; none for a ray
// without a direction or a reach.
struct RaySpan {
    btVector3 from;
    btVector3 to;
    float reach;
};

std::optional<RaySpan> Span(PhysicsState& state, const Ray& ray, float maxDistance, LayerMask layerMask,
                            const ColliderFilter* accepts) {
    // Writing the test as !(maxDistance > 0) refuses NaN along with zero and negative reaches. A
    // zero direction has to stop here, before normalize divides by its length.
    if (glm::length(ray.direction) == 0 || !(maxDistance > 0)) return std::nullopt;
    // Syncing comes before the cast so that the cast meets current poses. The flag is false only
    // for a `staticOnly` filter, whose query refuses bodies anyway.
    state.Sync(layerMask, !accepts || !accepts->staticOnly);
    // An infinite reach becomes 10000, so the ray has a finite end and hit fractions can be turned
    // into distances; a reach of 50 stays 50.
    const float reach = std::min(maxDistance, FarDistance);
    return RaySpan{ToBullet(ray.origin), ToBullet(ray.origin + glm::normalize(ray.direction) * reach), reach};
}

}  // namespace

PhysicsWorld::PhysicsWorld(World&) : _state(std::make_unique<PhysicsState>(_settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) {
    _state->Step(fixedDeltaTime);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                           QueryTriggerInteraction triggers, const ColliderFilter* accepts) {
    const std::optional<RaySpan> span = Span(*_state, ray, maxDistance, layerMask, accepts);
    if (!span) return false;
    NearestRay callback({layerMask, HitsTriggers(triggers, _settings), accepts});
    RayCaster::Cast(_state->broadphase, span->from, span->to, callback);
    if (!callback.best) return false;
    // The fraction is measured along the span: with a reach of 50, a fraction of 0.2 puts the hit
    // 10 units from the origin, however long the given direction was.
    float fraction = callback.m_closestHitFraction;
    Fill(hit, callback.best, span->from.lerp(span->to, fraction), callback.normal, fraction * span->reach);
    return true;
}

bool PhysicsWorld::RaycastAny(const Ray& ray, float maxDistance, LayerMask layerMask,
                              QueryTriggerInteraction triggers, const ColliderFilter* accepts) {
    const std::optional<RaySpan> span = Span(*_state, ray, maxDistance, layerMask, accepts);
    if (!span) return false;
    AnyRay callback({layerMask, HitsTriggers(triggers, _settings), accepts});
    RayCaster::Cast(_state->broadphase, span->from, span->to, callback, true);
    return callback.best != nullptr;
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                              LayerMask layerMask, QueryTriggerInteraction triggers) {
    // A sphere needs some size to be swept, so a radius of zero or less is answered as a ray.
    if (radius <= 0) return Raycast(ray, hit, maxDistance, layerMask, triggers);
    if (glm::length(ray.direction) == 0 || !(maxDistance > 0)) return false;
    _state->Sync(layerMask);
    float reach = std::min(maxDistance, FarDistance);
    Vector3 direction = glm::normalize(ray.direction);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBullet(ray.origin));
    btTransform to(btQuaternion::getIdentity(), ToBullet(ray.origin + direction * reach));
    NearestSweep callback({layerMask, HitsTriggers(triggers, _settings)},
                          SphereSweep(from.getOrigin(), to.getOrigin(), radius));
    _state->world.convexSweepTest(&sphere, from, to, callback);
    if (!callback.best) return false;
    // The distance is how far the sphere's centre travels, not how far away the touched point is:
    // a sphere of radius 0.5 heading straight at a wall 10 units away reports 9.5.
    Fill(hit, callback.best, callback.point, callback.normal, callback.m_closestHitFraction * reach);
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> result;
    // Negative and NaN radii find nothing, while zero goes on and is raised to 0.0001 below. The
    // collector reads the radius back from the sphere, so its direct tests use the raised value
    // too.
    if (!(radius >= 0)) return result;
    _state->Sync(layerMask);
    // The sphere, the probe and the result list belong to the state and are reused by each call,
    // so they must be set afresh here and two calls on one world must not run at the same time.
    btSphereShape& sphere = _state->overlapSphere;
    sphere.setUnscaledRadius(std::max(radius, 1e-4f));
    btCollisionObject& probe = _state->overlapProbe;
    probe.setCollisionShape(&sphere);
    btTransform& pose = probe.getWorldTransform();
    pose.setIdentity();
    pose.setOrigin(ToBullet(center));
    std::vector<ColliderRecord*>& found = _state->overlapFound;
    found.clear();
    OverlapCollector callback({layerMask, HitsTriggers(triggers, _settings)}, &probe, ToBullet(center),
                              sphere.getRadius(), found);
    _state->ContactTest(callback, layerMask);
    // Sorting makes the result independent of the order in which Bullet found things, and puts
    // repeats of a record side by side as std::unique needs: orders 3, 1, 3 become 1, 3, 3 and
    // then 1, 3.
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->order < b->order; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    result.reserve(found.size());
    for (ColliderRecord* r : found) result.push_back(r->component);
    return result;
}

void PhysicsWorld::Add(Collider& collider) {
    if (!collider._record) _state->AddCollider(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._record) _state->RemoveCollider(*collider._record);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (!body._record) _state->AddBody(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body._record) _state->RemoveBody(*body._record, true);
}

void PhysicsWorld::Forget(Rigidbody& body) {
    if (body._record) _state->RemoveBody(*body._record, false);
}

void PhysicsWorld::Add(CharacterJoint& joint) {
    if (!joint._record) _state->AddJoint(joint);
}

void PhysicsWorld::Remove(CharacterJoint& joint) {
    if (!joint._record) return;
    // The order matters: RemoveJoint still needs the record, erasing its owning pointer from the
    // list destroys it, and the search compares with `joint._record`, which is therefore cleared
    // last. Once cleared, the joint can be added again.
    _state->RemoveJoint(*joint._record);
    std::erase_if(_state->joints, [&](const auto& j) { return j.get() == joint._record; });
    joint._record = nullptr;
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (collider._record) _state->MarkDirty(*collider._record);
}

void PhysicsWorld::SettingsChanged(Rigidbody& body) {
    // A body without a record has nothing in the physics world for the settings to be applied to.
    if (body._record) _state->ApplySettings(*body._record);
}

}  // namespace Engine
