/*
 * Keeps the scene's template, offset and rotation lists next to the spacings and counters that
 * change while the level is filled. Lists of one group are read by the same index, so an entry in
 * one belongs to the entry at that place in the others. The spacings are both the starting values
 * and the running ones, since the passes raise them in place.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

// Named only inside Ref here; the .cpp includes the headers of both types for its GetComponent
// calls.
class Collectible;
class SpeechBubble;

// Fills a runner track when the level starts: the "other" group once, then pass after pass
// pickups and side objects at spacings that grow per pass. Also holds a small capital quiz.
class ObjectSpawner : public engine::Component {
public:
    engine::Ref<engine::SceneObject> player;
    std::vector<engine::TemplateRef> triangleTemplates;
    std::vector<engine::TemplateRef> enemyTemplates;
    std::vector<engine::TemplateRef> otherTemplates;
    std::vector<engine::Vector3> otherOffset;
    std::vector<engine::Vector3> otherRotation;
    // An entry set to false is skipped, so a set may place fewer than four objects.
    std::vector<bool> isOtherActive;
    std::vector<engine::TemplateRef> dressTemplates;
    std::vector<engine::TemplateRef> collectibleTemplates;
    std::vector<engine::Vector3> triangleOffset;
    std::vector<engine::Vector3> enemyOffset;
    std::vector<engine::Vector3> dressOffset;
    std::vector<engine::Vector3> collectibleOffset;
    std::vector<engine::TemplateRef> sideTemplates;
    std::vector<engine::Vector3> sideOffset;
    std::vector<engine::Vector3> sideRotation;
    bool fixedSideObjects = false;
    // Limits passes, not copies: a pass that also places a left-hand object still counts once. The
    // default 0 places none unless fixedSideObjects is set.
    int sideObjectMax = 0;
    int spawnedObjectCount = 0;
    std::vector<engine::TemplateRef> decorationTemplates;
    std::vector<engine::Vector3> decorationOffset;
    engine::Vector3 spawnObstaclePosition{0, 0, 0};
    engine::Vector3 spawnObstaclePosition2{0, 0, 0};
    engine::Vector3 spawnObstaclePosition3{0, 0, 0};
    engine::Vector3 spawnObstaclePosition4{0, 0, 0};
    // Compared with counter, not with a position: it helps set how many passes run, while the
    // spacings set how far they reach.
    float spawnRange = 150;
    float currentPos = 0;
    float collectibleSpawnRange = 0;
    float triangleSpacing = 0;
    float enemySpacing = 0;
    float dressSpacing = 0;
    float otherSpacing = 0;
    float objectSpacing = 0;
    float objectSpacingLeft = 0;
    float collectibleSpacing = 0;
    float decorationSpacing = 0;
    float minSpawnToPlayer = 0;
    float platformHalfLength = 0;
    float counter = 0;
    // Must be above 0 while counter is below spawnRange; at the default 0 no passes run.
    float counterIncrement = 0;
    float triangleSpacingIncrement = 0;
    float enemySpacingIncrement = 0;
    float dressSpacingIncrement = 0;
    float collectibleSpacingIncrement = 0;
    float objectSpacingIncrement = 0;
    float objectSpacingLeftIncrement = 0;
    float decorationSpacingIncrement = 0;
    float otherSpacingIncrement = 0;
    bool spawnLeft = false;
    bool firstPass = false;
    // Each pass that places pickups adds two entries, the randomly drawn one first and then the
    // fixed one.
    std::vector<engine::Ref<Collectible>> _gatherables;
    std::vector<engine::Ref<SpeechBubble>> _sideObjects;
    // Claimed in Awake, so code that needs it should wait for a later stage such as Start.
    static inline engine::Ref<ObjectSpawner> instance;
    // Keep both quiz lists in the same order and no shorter than the five pairs that can be drawn.
    std::vector<std::string> capitals{"Athens", "Bangkok",   "Beijing",
                                      "Berlin", "Amsterdam", "Ankara"};
    std::vector<std::string> countrynames{"Greece",  "Thailand",    "China",
                                          "Germany", "Netherlands", "Turkey"};
    std::string spawnedQuestion;
    std::string spawnedAnswer;
    int randTextIndex = 0;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Start() override;

    void SpawnTriangles();
    void SpawnEnemies();
    void SpawnDresses();
    void SpawnDecorationObjects();
    void InitializeRandomText();
    std::string SpawnRandomText();

private:
    void SpawnPasses();
    void GrowSpacings();
    void SpawnOther();
    void SpawnCollectibles();
    void SpawnCollectiblesInFormation();
    void SpawnSideObjectsFixed();
    void SpawnSideObjects();

    // A random template at the x, y of its offset and z = currentPos + spacing, position kept
    // in `recorded`; nothing when no offsets are given.
    void SpawnSingle(const std::vector<engine::TemplateRef>& templates,
                     const std::vector<engine::Vector3>& offsets, float spacing,
                     engine::Vector3& recorded);
    engine::SceneObject& SpawnUnderParent(const engine::TemplateRef& source,
                                          const engine::Vector3& position,
                                          const engine::Quaternion& rotation);
    engine::Vector3 PickupPosition() const;
    void KeepPickup(engine::SceneObject& copy);
    int RandomIndex(size_t count);
};

}  // namespace game
