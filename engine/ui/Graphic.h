#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace Engine {

class UiMesh;

// Base of what an interface element draws (images, texts). A graphic with `raycastTarget` set
// takes the pointer: it blocks taps on the game and hands presses to the button above it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The colour drawn: `color` times the tint a button gives its target graphic.
    Color DrawColor() const;
    void SetTint(const Color& tint) { _tint = tint; }
    const Color& Tint() const { return _tint; }

    virtual void Populate(UiMesh& mesh, const UiNode& node) = 0;

protected:
    template <class T>
    static void DescribeGraphic(FieldBuilder<T>& f) {
        f.template Field<Color>("color", &T::color).template Field<bool>("raycastTarget", &T::raycastTarget);
    }

private:
    Color _tint = Color::White();
};

}  // namespace Engine
