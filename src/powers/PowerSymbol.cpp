/*
 * Shows a power's sign on its renderers while the colour-blind cues are on and the linked enemy,
 * if there is one, is not dead. Update follows the enemy's power and repaints only when it differs
 * from the last one painted. While hidden it neither paints nor turns, so a change made meanwhile
 * is painted on the next showing.
 */
#include "src/powers/PowerSymbol.h"

#include <algorithm>
#include <cctype>

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"
#include "src/enemies/EnemyController.h"
#include "src/game/PlayerSettings.h"

using namespace Engine;

namespace {

void PaintRenderer(MeshRenderer& renderer, const std::string& spriteName) {
    const Sprite* sprite = SpriteLibrary::Get(spriteName);
    if (!sprite) return;
    MaterialPropertyBlock block;
    // The current block is read first so that its other properties survive when it is written
    // back.
    renderer.GetPropertyBlock(block);
    block.SetTexture(Shader::MainTex, sprite->SceneTexture());
    renderer.SetPropertyBlock(block);
}

}  // namespace

void PowerSymbol::Describe(FieldBuilder<PowerSymbol>& f) {
    f.Field("power", &PowerSymbol::power)
        .Field("enemy", &PowerSymbol::enemy)
        .Field("symbol", &PowerSymbol::symbol)
        .Field("backing", &PowerSymbol::backing)
        .Field("faceCamera", &PowerSymbol::faceCamera);
}

std::string PowerSymbol::SpriteName(Orb::PowersType p) {
    std::string name = Orb::PowerName(p);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF. "Fire" becomes "fire".
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

void PowerSymbol::Start() {
    if (backing) PaintRenderer(*backing, "round");
    // Settles visibility, picture and rotation at once instead of waiting for the next Update.
    Update();
}

void PowerSymbol::Update() {
    if (enemy) power = enemy->PowerType();
    const bool shown =
        PlayerSettings::IsOn(PlayerSettings::Setting::ColourBlindCues) && !(enemy && enemy->IsDead());
    Show(shown);
    if (!shown) return;
    if (_painted != power) Paint();
    if (faceCamera) TurnToCamera();
}

void PowerSymbol::Show(bool shown) {
    if (_shown == shown) return;
    _shown = shown;
    if (symbol) symbol->SetEnabled(shown);
    if (backing) backing->SetEnabled(shown);
}

void PowerSymbol::Paint() {
    if (symbol) PaintRenderer(*symbol, SpriteName(power));
    // Recorded even if no sprite was found, so a missing picture is not looked up again every
    // frame.
    _painted = power;
}

void PowerSymbol::TurnToCamera() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    // The quads are planes (facing up): this stands them facing the lens, upright on the screen.
    GetTransform().SetRotation(camera->GetTransform().Rotation() * Math::Euler(Vector3(-90, 0, 0)));
}
