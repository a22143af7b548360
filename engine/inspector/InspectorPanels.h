#pragma once

namespace Engine {

class GameObject;
class InspectorModel;
class Scene;

// Builds the inspector's window with Dear ImGui between NewFrame and Render: time, frame timings,
// the program's buttons, the scenes' hierarchy and the selected object's components.
class InspectorPanels {
public:
    static void Draw(InspectorModel& model);

private:
    static void DrawTime(InspectorModel& model);
    static void DrawTimings(InspectorModel& model);
    static void DrawActions(InspectorModel& model);
    static void DrawScene(InspectorModel& model, const Scene& scene);
    static void DrawNode(InspectorModel& model, GameObject& object);
    static void DrawSelected(InspectorModel& model);
};

}  // namespace Engine
