// The window's sound: the virtual PC's samples queued to an SDL audio
// device with little buffering, so that a key stops the music at once.
#pragma once

#include <ostream>

namespace frontend {

// Opens the audio device and makes it the virtual PC's sound sink; false
// (with a note on errors) when there is no device, and the window stays
// silent.
bool open_audio(std::ostream& errors);
// Clears the sink and closes the device.
void close_audio();

}  // namespace frontend
