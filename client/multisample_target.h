// A multisampled framebuffer the frame is drawn into when the window's own framebuffer has no
// samples (SDL's offscreen driver, or a driver that refused a multisampled window), resolved into
// the window's framebuffer at the end of the frame, before a screenshot reads it back or the
// window shows it. Needs a current GL context.
#pragma once

#include <string>

namespace engine {

class MultisampleTarget {
  public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // (Re)creates the buffers for a drawable of width x height with up to `samples` samples (the
    // driver's limit caps it). False, with the reason, when the driver cannot draw or resolve one:
    // the frame is then drawn straight into the window.
    bool Resize(int width, int height, int samples, std::string& error);
    // Frames are drawn into the target from now on.
    void Bind() const;
    // Averages the samples into the window's framebuffer and binds it again.
    void Resolve() const;
    bool ready() const { return _fbo != 0; }
    int samples() const { return _samples; }

  private:
    // Buffers with colour `format` (a GL enum); false when they cannot be drawn or resolved.
    bool Create(int width, int height, int samples, unsigned format);
    void Release();

    unsigned _fbo = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0, _samples = 0;
    std::string _error;
};

}  // namespace engine
