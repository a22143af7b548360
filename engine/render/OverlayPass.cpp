/*
 * Sets the GL state for a layer over the frame. The destructor turns depth writes back on, which a
 * depth clear needs too, but leaves blending on and the depth test off.
 */
#include "engine/render/OverlayPass.h"

#include <GLES3/gl3.h>

namespace Engine {

OverlayPass::OverlayPass(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

OverlayPass::~OverlayPass() {
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace Engine
