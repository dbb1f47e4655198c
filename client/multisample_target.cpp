/*
 * Owns a framebuffer with multisampled colour and depth storage and blits it into framebuffer 0.
 * Resize rebuilds it when the size changes, letting Create prove each colour format with a trial
 * resolve. A frame then goes through Bind, the drawing and Resolve, which leaves the window's
 * framebuffer bound.
 */
#include "client/multisample_target.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

MultisampleTarget::~MultisampleTarget() {
    Release();
}

void MultisampleTarget::Release() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_color) glDeleteRenderbuffers(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    // Zeroed names make ready() false and a second Release harmless.
    _fbo = _color = _depth = 0;
    _samples = 0;
}

bool MultisampleTarget::Resize(int width, int height, int samples, std::string& error) {
    // Only the size is compared, so a new sample count alone keeps the old buffers. After a
    // failure _fbo is 0 and the next call tries again.
    if (_fbo && width == _width && height == _height) return true;
    Release();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, static_cast<int>(most));
    if (samples < 2) {
        error = "the driver offers no multisampling";
        return false;
    }
    // OpenGL ES resolves only into a window framebuffer of the same colour format, which it does
    // not tell: the formats a window may have are tried in turn, each with one resolve.
    for (const GLenum format : {GL_RGBA8, GL_RGB8, GL_RGB565}) {
        if (Create(width, height, samples, format)) return true;
    }
    // Each failing Create overwrites _error, so this is the reason for the last format tried.
    error = _error;
    return false;
}

bool MultisampleTarget::Create(int width, int height, int samples, unsigned format) {
    Release();
    // Drains errors left by earlier GL calls, so the check at the end judges this attempt alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    _width = width;
    _height = height;
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // The clear gives the trial resolve defined content; a format the window cannot take then
        // shows up as a GL error.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Resolve();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const GLenum failure = glGetError();
    if (complete && failure == GL_NO_ERROR) {
        _samples = samples;
        return true;
    }
    _error = !complete ? "the multisampled framebuffer is incomplete"
                       : "resolving into the window failed (GL error " + std::to_string(failure) + ")";
    // Drops the half-made buffers, so a failed attempt never reports ready().
    Release();
    return false;
}

void MultisampleTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
}

void MultisampleTarget::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);  // the blit is clipped by the scissor box
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
