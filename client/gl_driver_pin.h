// Keeps the loaded OpenGL driver in the process until it exits. Mesa's driver is unloaded when the
// last context and display go, before the leak checker of a sanitizer build looks at the heap; the
// driver's own leftovers then have no library to be matched by, and are reported as our leaks.
// Pinned, the driver stays mapped and its allocations are told apart (see the suppressions in the
// source). Costs nothing otherwise: the driver is loaded again at the next window anyway.
#pragma once

namespace engine {

// Call after a context is made. Pins every loaded "*_dri.so" (again: harmless).
void KeepGlDriverLoaded();

}  // namespace engine
