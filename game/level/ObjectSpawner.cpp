/*
 * Fills the track in one go at Start: one drawn set of the "other" group, then pass after pass of
 * pickups and side objects until counter reaches spawnRange. A pass places its objects at the
 * current spacings and then adds the increments, which is what moves the next pass along z. Side
 * objects and the single placements measure z from currentPos, so Awake has to run first; pickups
 * measure from the spawner's own position. Pickups and right-hand side objects are also remembered
 * in _gatherables and _sideObjects before the player is asked to register. The single placements
 * and the quiz stand outside the passes and run when called.
 */
#include "game/level/ObjectSpawner.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "game/runner/Collectible.h"
#include "game/runner/Player.h"
#include "game/runner/SpeechBubble.h"

namespace game {

// The last placements, the track base, the pass counter and the quiz table and draw are the
// run's own, so they are not scene fields. The steps of a pass are the spawning run's own;
// only the single placements and the quiz are for scene events.
void ObjectSpawner::Register(engine::Registry& registry) {
    registry.Register<ObjectSpawner>("ObjectSpawner")
        .Field("player", &ObjectSpawner::player)
        .Field("triangleTemplates", &ObjectSpawner::triangleTemplates)
        .Field("enemyTemplates", &ObjectSpawner::enemyTemplates)
        .Field("otherTemplates", &ObjectSpawner::otherTemplates)
        .Field("otherOffset", &ObjectSpawner::otherOffset)
        .Field("otherRotation", &ObjectSpawner::otherRotation)
        .Field("isOtherActive", &ObjectSpawner::isOtherActive)
        .Field("dressTemplates", &ObjectSpawner::dressTemplates)
        .Field("collectibleTemplates", &ObjectSpawner::collectibleTemplates)
        .Field("triangleOffset", &ObjectSpawner::triangleOffset)
        .Field("enemyOffset", &ObjectSpawner::enemyOffset)
        .Field("dressOffset", &ObjectSpawner::dressOffset)
        .Field("collectibleOffset", &ObjectSpawner::collectibleOffset)
        .Field("sideTemplates", &ObjectSpawner::sideTemplates)
        .Field("sideOffset", &ObjectSpawner::sideOffset)
        .Field("sideRotation", &ObjectSpawner::sideRotation)
        .Field("fixedSideObjects", &ObjectSpawner::fixedSideObjects)
        .Field("sideObjectMax", &ObjectSpawner::sideObjectMax)
        .Field("spawnedObjectCount", &ObjectSpawner::spawnedObjectCount)
        .Field("decorationTemplates", &ObjectSpawner::decorationTemplates)
        .Field("decorationOffset", &ObjectSpawner::decorationOffset)
        .State("spawnObstaclePosition", &ObjectSpawner::spawnObstaclePosition)
        .State("spawnObstaclePosition2", &ObjectSpawner::spawnObstaclePosition2)
        .State("spawnObstaclePosition3", &ObjectSpawner::spawnObstaclePosition3)
        .State("spawnObstaclePosition4", &ObjectSpawner::spawnObstaclePosition4)
        .Field("spawnRange", &ObjectSpawner::spawnRange)
        .State("currentPos", &ObjectSpawner::currentPos)
        .Field("collectibleSpawnRange", &ObjectSpawner::collectibleSpawnRange)
        .Field("triangleSpacing", &ObjectSpawner::triangleSpacing)
        .Field("enemySpacing", &ObjectSpawner::enemySpacing)
        .Field("dressSpacing", &ObjectSpawner::dressSpacing)
        .Field("otherSpacing", &ObjectSpawner::otherSpacing)
        .Field("objectSpacing", &ObjectSpawner::objectSpacing)
        .Field("objectSpacingLeft", &ObjectSpawner::objectSpacingLeft)
        .Field("collectibleSpacing", &ObjectSpawner::collectibleSpacing)
        .Field("decorationSpacing", &ObjectSpawner::decorationSpacing)
        .Field("minSpawnToPlayer", &ObjectSpawner::minSpawnToPlayer)
        .Field("platformHalfLength", &ObjectSpawner::platformHalfLength)
        .State("counter", &ObjectSpawner::counter)
        .Field("counterIncrement", &ObjectSpawner::counterIncrement)
        .Field("triangleSpacingIncrement", &ObjectSpawner::triangleSpacingIncrement)
        .Field("enemySpacingIncrement", &ObjectSpawner::enemySpacingIncrement)
        .Field("dressSpacingIncrement", &ObjectSpawner::dressSpacingIncrement)
        .Field("collectibleSpacingIncrement", &ObjectSpawner::collectibleSpacingIncrement)
        .Field("objectSpacingIncrement", &ObjectSpawner::objectSpacingIncrement)
        .Field("objectSpacingLeftIncrement", &ObjectSpawner::objectSpacingLeftIncrement)
        .Field("decorationSpacingIncrement", &ObjectSpawner::decorationSpacingIncrement)
        .Field("otherSpacingIncrement", &ObjectSpawner::otherSpacingIncrement)
        .Field("spawnLeft", &ObjectSpawner::spawnLeft)
        .State("firstPass", &ObjectSpawner::firstPass)
        .Field("_gatherables", &ObjectSpawner::_gatherables)
        .Field("_sideObjects", &ObjectSpawner::_sideObjects)
        .StaticState("instance", &ObjectSpawner::instance)
        .State("capitals", &ObjectSpawner::capitals)
        .State("countrynames", &ObjectSpawner::countrynames)
        .Field("spawnedQuestion", &ObjectSpawner::spawnedQuestion)
        .Field("spawnedAnswer", &ObjectSpawner::spawnedAnswer)
        .State("randTextIndex", &ObjectSpawner::randTextIndex)
        .Method("SpawnTriangles", &ObjectSpawner::SpawnTriangles)
        .Method("SpawnEnemies", &ObjectSpawner::SpawnEnemies)
        .Method("SpawnDresses", &ObjectSpawner::SpawnDresses)
        .Method("SpawnDecorationObjects", &ObjectSpawner::SpawnDecorationObjects)
        .Method("InitializeRandomText", &ObjectSpawner::InitializeRandomText)
        .Method("SpawnRandomText", &ObjectSpawner::SpawnRandomText);
}

namespace {

// The "other" group is two sets of four entries; one set is drawn per level.
constexpr int kOtherGroupSize = 4;
// Index into collectibleTemplates, so that list needs at least five entries once collectibleOffset
// is filled; with fewer, at() throws.
constexpr size_t kFormationTemplate = 4;
// Used with both signs: one object at x 8.4 and one at -8.4.
constexpr float kFixedSideX = 8.4f;
constexpr float kFixedSideY = -1;
// Only the first five quiz pairs are ever drawn.
constexpr int kQuizDraws = 5;
// No track needs more: the longest shipped one takes 15 passes, the longest benchmark one 1500.
// A run asking for more is a slip in the data, which could spawn for minutes.
constexpr double kMaxPasses = 2000;

}  // namespace

// An instance that fails to claim the singleton leaves before currentPos is set.
void ObjectSpawner::Awake() {
    if (!engine::ClaimSingleton(instance, *this)) return;
    // The track's base z is taken from the spawner's x.
    currentPos = transform().position().x;
}

// The order matters: the player registers last, when _gatherables and _sideObjects already hold
// what the passes placed.
void ObjectSpawner::Start() {
    SpawnOther();
    SpawnPasses();
    Player::instance->RegisterToSpawnedObjects();
}

// Runs one pass per counterIncrement between counter and spawnRange: from 0 to 100 by 10 makes 10
// passes. A counter already at or past spawnRange places nothing and logs nothing. Both checks
// come before the loop, so refused data leaves no half-built track.
void ObjectSpawner::SpawnPasses() {
    // A counter that never grows would spawn forever.
    if (counter < spawnRange && counterIncrement <= 0) {
        Log("ObjectSpawner: counterIncrement must be above 0 to reach spawnRange; no passes "
            "spawned");
        return;
    }
    // The check above has ruled out a zero or negative divisor. From 0 to 30000 by 10 would be
    // 3000 passes, above the limit of 2000, so none is run.
    if (counter < spawnRange &&
        (static_cast<double>(spawnRange) - counter) / counterIncrement > kMaxPasses) {
        Log(
            fmt::format("ObjectSpawner: reaching spawnRange {} from counter {} by {} takes more "
                        "than {} passes; no passes spawned",
                        spawnRange, counter, counterIncrement, kMaxPasses));
        return;
    }
    while (counter < spawnRange) {
        SpawnCollectibles();
        SpawnCollectiblesInFormation();
        if (fixedSideObjects)
            SpawnSideObjectsFixed();
        else
            SpawnSideObjects();
        // A float that large no longer moves by a small increment: the range is never reached.
        if (counter + counterIncrement == counter) {
            Log(
                fmt::format("ObjectSpawner: counterIncrement {} no longer moves the counter at {}; "
                            "passes stopped short of spawnRange {}",
                            counterIncrement, counter, spawnRange));
            // This pass has already placed its objects; only the growth of the spacings is
            // skipped.
            return;
        }
        counter += counterIncrement;
        // Growing comes last, so the first pass uses the spacings exactly as the scene gives them.
        GrowSpacings();
    }
}

// Changes the scene's spacing fields in place: a spacing of 10 with an increment of 5 serves the
// first three passes as 10, 15 and 20 and is left at 25. The triangle, enemy, dress and decoration
// spacings grow too, although no pass places those objects, so a single placement called after the
// passes lands at the grown distance.
void ObjectSpawner::GrowSpacings() {
    triangleSpacing += triangleSpacingIncrement;
    enemySpacing += enemySpacingIncrement;
    dressSpacing += dressSpacingIncrement;
    otherSpacing += otherSpacingIncrement;
    objectSpacing += objectSpacingIncrement;
    objectSpacingLeft += objectSpacingLeftIncrement;
    collectibleSpacing += collectibleSpacingIncrement;
    decorationSpacing += decorationSpacingIncrement;
}

// Places the active entries of one set at their own offsets, without currentPos or a spacing.
void ObjectSpawner::SpawnOther() {
    int group = engine().random.Range(0, 2);
    for (int i = 0; i < kOtherGroupSize; ++i) {
        // Set 0 covers entries 0 to 3 and set 1 entries 4 to 7; set 1 with i at 2 gives entry 6.
        // The same entry indexes all four "other" lists, so they must stay in step.
        size_t entry = static_cast<size_t>(kOtherGroupSize * group + i);
        if (!isOtherActive.at(entry)) continue;
        spawnObstaclePosition = otherOffset.at(entry);
        SpawnUnderParent(otherTemplates.at(entry), spawnObstaclePosition,
                         engine::QuaternionFromEuler(otherRotation.at(entry)));
    }
}

// Places one random pickup as a child of the spawner itself, unlike SpawnUnderParent, which makes
// siblings. The values in collectibleOffset are not read here: the list only switches pickups on
// by not being empty.
void ObjectSpawner::SpawnCollectibles() {
    // Drawn before the empty check, so the random sequence advances even when nothing is placed.
    // Moving the draw below the check would change the later draws of such a level.
    int index = RandomIndex(collectibleTemplates.size());
    if (collectibleOffset.empty()) return;
    spawnObstaclePosition2 = PickupPosition();
    KeepPickup(scene().Instantiate(collectibleTemplates.at(static_cast<size_t>(index)),
                                   spawnObstaclePosition2, engine::IdentityRotation(),
                                   &transform()));
}

// Places the fixed formation template, without passing a parent. The spacing has not grown since
// SpawnCollectibles, so within a pass both work out the same position.
void ObjectSpawner::SpawnCollectiblesInFormation() {
    if (collectibleOffset.empty()) return;
    spawnObstaclePosition2 = PickupPosition();
    KeepPickup(scene().Instantiate(collectibleTemplates.at(kFormationTemplate),
                                   spawnObstaclePosition2, engine::IdentityRotation()));
}

// Places one object on either side in every pass, each with its own draw. These copies are not
// added to _sideObjects and do not count toward sideObjectMax.
void ObjectSpawner::SpawnSideObjectsFixed() {
    float z = currentPos + objectSpacing;
    for (float x : {kFixedSideX, -kFixedSideX}) {
        int index = RandomIndex(sideTemplates.size());
        spawnObstaclePosition3 = {x, kFixedSideY, z};
        SpawnUnderParent(sideTemplates.at(static_cast<size_t>(index)), spawnObstaclePosition3,
                         engine::IdentityRotation());
    }
}

// Places a side object on the right and, with spawnLeft, a mirrored one on the left. The index
// drawn from sideTemplates also reads sideOffset and sideRotation, so the three lists must match
// entry for entry.
void ObjectSpawner::SpawnSideObjects() {
    size_t right = static_cast<size_t>(RandomIndex(sideTemplates.size()));
    // A draw of 0 skips the pass; 1 or 2 goes ahead and is also the distance the right object is
    // pulled back. With currentPos 0 and objectSpacing 30, a draw of 2 puts it at z 28.
    int back = engine().random.Range(0, 3);
    if (back == 0) return;
    // Every pass that wanted a side object counts, placed or not.
    int attempts = spawnedObjectCount++;
    // The count before the increment is compared: starting from 0 with a maximum of 3, attempts 0,
    // 1 and 2 may place and later ones stop here. The left object shares the attempt of the right
    // one.
    if (attempts >= sideObjectMax) return;
    if (sideOffset.empty()) return;
    const engine::Vector3& offset = sideOffset.at(right);
    spawnObstaclePosition3 = {offset.x, offset.y,
                              currentPos + objectSpacing - static_cast<float>(back)};
    engine::SceneObject& copy =
        SpawnUnderParent(sideTemplates.at(right), spawnObstaclePosition3,
                         engine::QuaternionFromEuler(sideRotation.at(right)));
    // The right copy alone is kept; the left one below is placed without an entry.
    _sideObjects.push_back(copy.GetComponent<SpeechBubble>());
    if (!spawnLeft) return;
    size_t left = static_cast<size_t>(RandomIndex(sideTemplates.size()));
    const engine::Vector3& mirrored = sideOffset.at(left);
    // Mirrored by negating x, and below by negating all the rotation angles. The left side has its
    // own spacing and no pull-back.
    spawnObstaclePosition3 = {-mirrored.x, mirrored.y, currentPos + objectSpacingLeft};
    SpawnUnderParent(sideTemplates.at(left), spawnObstaclePosition3,
                     engine::QuaternionFromEuler(-sideRotation.at(left)));
}

void ObjectSpawner::SpawnTriangles() {
    SpawnSingle(triangleTemplates, triangleOffset, triangleSpacing, spawnObstaclePosition);
}

void ObjectSpawner::SpawnEnemies() {
    SpawnSingle(enemyTemplates, enemyOffset, enemySpacing, spawnObstaclePosition);
}

void ObjectSpawner::SpawnDresses() {
    SpawnSingle(dressTemplates, dressOffset, dressSpacing, spawnObstaclePosition);
}

void ObjectSpawner::SpawnDecorationObjects() {
    SpawnSingle(decorationTemplates, decorationOffset, decorationSpacing, spawnObstaclePosition4);
}

// Shared body of the four single placements. The index is drawn from the templates and reused for
// the offsets, so a non-empty offset list must be at least as long; at() throws otherwise. The
// offset gives x and y, while z comes from currentPos and the spacing. The position goes into the
// caller's record, which triangles, enemies and dresses share and decorations do not.
void ObjectSpawner::SpawnSingle(const std::vector<engine::TemplateRef>& templates,
                                const std::vector<engine::Vector3>& offsets, float spacing,
                                engine::Vector3& recorded) {
    size_t index = static_cast<size_t>(RandomIndex(templates.size()));
    if (offsets.empty()) return;
    const engine::Vector3& offset = offsets.at(index);
    recorded = {offset.x, offset.y, currentPos + spacing};
    SpawnUnderParent(templates.at(index), recorded, engine::IdentityRotation());
}

// One index reads both tables, which keeps answer and question a pair. It overwrites any texts the
// scene gave, and SpawnRandomText then works from the new pair.
void ObjectSpawner::InitializeRandomText() {
    randTextIndex = engine().random.Range(0, kQuizDraws);
    size_t index = static_cast<size_t>(randTextIndex);
    spawnedAnswer = capitals.at(index);
    spawnedQuestion = countrynames.at(index);
    Log("Answer:" + spawnedAnswer + " Question: " + spawnedQuestion);
}

std::string ObjectSpawner::SpawnRandomText() {
    // The bound comes from the answer, the letter from the question.
    int bound = static_cast<int>(spawnedAnswer.size()) - 2;
    size_t index = static_cast<size_t>(engine().random.Range(0, bound));
    // toupper is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII bytes, hence the unsigned cast.
    auto letter = static_cast<unsigned char>(spawnedQuestion.at(index));
    std::string result(1, static_cast<char>(std::toupper(letter)));
    Log("Spawned letter: " + result);
    return result;
}

// Copies become siblings of the spawner, not children. The returned reference lets
// SpawnSideObjects fetch a component from the copy.
engine::SceneObject& ObjectSpawner::SpawnUnderParent(const engine::TemplateRef& source,
                                                     const engine::Vector3& position,
                                                     const engine::Quaternion& rotation) {
    return scene().Instantiate(source, position, rotation, transform().parent());
}

// Starts from the spawner's full position, not currentPos. At (2, 1, 5) with a spacing of 10 a
// pickup lands at (2, 1, 15), while side objects measure their z from 2 if the spawner stood there
// in Awake.
engine::Vector3 ObjectSpawner::PickupPosition() const {
    return transform().position() + engine::Vector3(0, 0, collectibleSpacing);
}

void ObjectSpawner::KeepPickup(engine::SceneObject& copy) {
    // A pickup without a Collectible leaves an empty entry, as the list is read in spawn order.
    _gatherables.push_back(copy.GetComponent<Collectible>());
}

// The upper bound is exclusive: a count of 5 gives 0 to 4, each a valid index.
int ObjectSpawner::RandomIndex(size_t count) {
    return engine().random.Range(0, static_cast<int>(count));
}

}  // namespace game
