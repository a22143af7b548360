#pragma once

namespace Engine {
class InspectorModel;
}

// The game's buttons in the developers' inspector: jump to a level, grant coins.
void AddInspectorActions(Engine::InspectorModel& model);
