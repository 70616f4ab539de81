#pragma once
// Leak checking with the GL driver: the driver unloads its libraries at exit, and whatever they leave
// allocated is then reported from an unknown module that no suppression can match. Pinning the
// libraries loaded so far keeps them mapped, so the reports name them (tests/app/lsan.supp).

namespace client {

/// Pins every shared library loaded so far (only in sanitizer builds; elsewhere it does nothing).
void pinLoadedLibraries();

}  // namespace client
