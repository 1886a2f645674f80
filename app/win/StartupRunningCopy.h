// The mark that a run-mode copy holds for its whole life. The window test alone lets a
// second copy through while the first is still starting (its window comes a moment
// later); the mark exists from the first step of run mode, so two quick starts cannot
// both run.
#pragma once

// A named mutex in the namespace of the session, so copies on other desktops (another
// user logged on at the same time) do not meet it.
extern const char RunningCopyMarkName[];

// Takes the mark for this process until it ends; false when another copy holds it, so
// this one must end at once. When the mark cannot be made at all (the name taken by
// another kind of object), it returns true and the window test alone decides.
bool ClaimRunningCopy();
