// The picture cache: pictures kept whole in partition blocks so that menus
// draw without disk access. Filled at start-up; emptied for good when the
// partition cannot otherwise serve a request.
#pragma once

#include <cstddef>
#include <cstdint>

// The cached file of that name and its length, or nullptr. The pointer is
// good until the next allocation.
const uint8_t* CachedPicture(const char* name, size_t* length);

// Empties the cache (load state).
void ResetPictureCache();
