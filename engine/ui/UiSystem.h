#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/core/SystemOrder.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

class Button;
class Canvas;
class Graphic;
class UiRenderer;
class World;

// The interface's event system and drawing. Pointers (fingers by id, positions in screen pixels
// with the origin at the bottom-left) go to the topmost raycast-target graphic under them; a
// finger that goes down on a button and comes up on it clicks it. Draws every active canvas over
// the 3D view, when there is a GL context.
class UiSystem final : public System {
public:
    explicit UiSystem(World&);
    ~UiSystem() override;

    int Order() const override { return SystemOrder::Interface; }
    // Feeds the frame's touches (the mouse is finger 0) to the pointers.
    void BeginFrame() override;
    void Draw() override;

    void PointerDown(int fingerId, Vector2 position);
    void PointerMove(int fingerId, Vector2 position);
    void PointerUp(int fingerId, Vector2 position);
    // The platform took the finger away (a cancelled touch): the press ends without a click.
    void PointerCancel(int fingerId);

    // Whether the finger is over a widget that takes the pointer, on an active canvas.
    bool IsPointerOverGameObject(int fingerId) const;
    // The topmost raycast-target graphic at the point, or null.
    Graphic* Raycast(Vector2 screenPoint) const;

    // The frame's triangles; built by Draw, or on request for tests and tools.
    const UiMesh& BuildMesh();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    struct Pointer {
        Vector2 position{0};
        Ref<Button> pressed;
    };

    // Root canvases in drawing order.
    std::vector<Canvas*> SortedCanvases() const;
    Button* ButtonAt(Vector2 screenPoint) const;

    std::vector<Ref<Canvas>> _canvases;
    std::unordered_map<int, Pointer> _pointers;
    UiMesh _mesh;
    std::unique_ptr<UiRenderer> _renderer;
};

}  // namespace Engine
