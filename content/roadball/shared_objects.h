#pragma once
// What both road ball scenes hold besides their own content: the camera with
// the host bridge, the ad placeholder and the background music that outlives
// the scene.

#include "platform/scene_graph.h"

namespace bg::roadball_scene {

// "Main Camera" with the bridge and a camera looking at `at` from `from`... set by the caller.
GameObject mainCamera(World& w);
// "AdMobManager": the persistent ad placeholder (a newcomer goes at once).
void adPlaceholder(World& w);
// "BGMusic": the looping tune, kept across loads; a second one goes.
void music(World& w);

}  // namespace bg::roadball_scene
