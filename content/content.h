#pragma once
// All scenes and templates of the collection, registered with the engine.

namespace bg {

class Engine;

void registerContent(Engine& engine);

}  // namespace bg
