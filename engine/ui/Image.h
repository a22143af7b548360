#pragma once

#include "engine/tween/IFillTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

inline EnumNames DescribeEnum(ImageType) {
    return {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}};
}
inline EnumNames DescribeEnum(FillMethod) {
    return {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}};
}

// A sprite (or plain colour) drawn over the element's rectangle: stretched, sliced (corners keep
// their size) or filled. `fillOrigin` is where filling starts: Horizontal 0 left, 1 right;
// Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
class Image final : public Graphic, public IFillTarget {
public:
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    // Canvas units per sprite pixel of the sliced borders.
    float pixelsPerUnitMultiplier = 1;

    static void Describe(FieldBuilder<Image>& f);

    float GetFillAmount() const override { return fillAmount; }
    void SetFillAmount(float amount) override { fillAmount = Math::Clamp01(amount); }
    void SetSprite(const Sprite* s) { sprite = s; }

    void Populate(UiMesh& mesh, const UiNode& node) override;

private:
    void PopulateSliced(UiMesh& mesh, const UiNode& node, const Color& c) const;
    void PopulateFilled(UiMesh& mesh, const UiNode& node, const Color& c) const;
    void PopulateRadial(UiMesh& mesh, const UiNode& node, const Color& c, float amount) const;
};

}  // namespace Engine
