/*
 * Enabling copies _gatherables into _collectiblesRemaining and subscribes to each pickup;
 * HandlePickup then removes the collectible, refreshes the label and decides which events to fire
 * from the sizes of the two lists. AutoFillCollectibles refills _gatherables from the children,
 * and the remaining list follows only at the next enabling.
 */
#include "game/runner/Collector.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/Collectible.h"

namespace game {

namespace {

bool NameHasPick(const std::string& name) {
    std::string lower = name;
    // The lambda takes unsigned char because std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("pick") != std::string::npos;
}

}  // namespace

// What is left to pick up is rebuilt whenever it is enabled, so it is not a scene field.
void Collector::Register(engine::Registry& registry) {
    registry.Register<Collector>("Collector")
        .Field("_text", &Collector::_text)
        .Field("_gatherables", &Collector::_gatherables)
        .Field("OnCompleteEvent", &Collector::OnCompleteEvent)
        .Field("OnPickedUpFirstEvent", &Collector::OnPickedUpFirstEvent)
        .State("_collectiblesRemaining", &Collector::_collectiblesRemaining)
        .Method("UpdateText", &Collector::UpdateText)
        .Method("AutoFillCollectibles", &Collector::AutoFillCollectibles);
}

void Collector::OnEnable() {
    _collectiblesRemaining = _gatherables;
    // Every enabling subscribes again, so a re-enabled collector hears each pickup twice.
    for (const auto& member : _gatherables) member->OnPickup.Add(this, &Collector::HandlePickup);
    UpdateText();
}

void Collector::UpdateText() {
    size_t remaining = _collectiblesRemaining.size();
    _text->text = fmt::format("{0} more...", remaining);
    if (remaining != 0 && remaining != _gatherables.size())
        _text->SetEnabled(true);
    else
        _text->text = "You Win!!!";
}

void Collector::HandlePickup(Collectible* collectible) {
    auto found = std::find(_collectiblesRemaining.begin(), _collectiblesRemaining.end(),
                           engine::Ref<Collectible>(collectible));
    // A second call for the same collectible finds nothing, and erasing end() would be undefined.
    if (found != _collectiblesRemaining.end()) _collectiblesRemaining.erase(found);
    UpdateText();
    if (_collectiblesRemaining.empty()) OnCompleteEvent.Invoke();
    // One short of the full set means the first pickup: with 5 gatherables it holds at 4
    // remaining. A set of one fires both events on the same pickup. Adding 1 here, not subtracting
    // it on the left, keeps the unsigned sizes from wrapping at 0.
    if (_gatherables.size() == _collectiblesRemaining.size() + 1) OnPickedUpFirstEvent.Invoke();
}

void Collector::AutoFillCollectibles() {
    // Cleared first, so running it again rebuilds the list instead of doubling it.
    _gatherables.clear();
    for (Collectible* collectible : gameObject().GetComponentsInChildren<Collectible>())
        if (NameHasPick(collectible->gameObject().name)) _gatherables.emplace_back(collectible);
}

}  // namespace game
