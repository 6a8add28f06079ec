// How the key-case test drives a platform layer: the real window of the layer, the platform's
// own key input into it, and the layer's events handled until none is left.
#pragma once

#include "tests/host/KeyCases.h"

#include <string>

namespace KeyInput {

// Opens the layer's window through Host::InitWindow, with the keyboard focus; false with the
// reason in why when it cannot.
bool OpenWindow(std::string& why);
// Presses or releases a key as the platform's input does.
void SendKey(KeyCases::Key key, bool down);
// Hands every pending event to the layer through Host::PumpMessage.
void DeliverKeys();

} // namespace KeyInput
