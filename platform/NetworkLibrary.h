#pragma once

// Process-wide set-up of the network library, made once at start-up before any thread uses it.
namespace NetworkLibrary {

bool initialize();
void cleanup();

}  // namespace NetworkLibrary
