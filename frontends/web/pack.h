// The page's lesson pack: data files in one download, for the served page
// to add to its data directory once they arrive.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace frontend {

// Reads a pack (for each file a line "NAME SIZE" and then its SIZE bytes)
// and hands each file to add, in order. NAME is a plain lower-case file name
// (letters, digits, '.', '_'; 12 characters at most, not starting with '.'),
// so that a pack can only name files of the one folder. Returns how many
// files were added, or -1 at the first fault in the pack or the first file
// add refuses (the files before it stay added).
int unpack(std::string_view pack,
           const std::function<bool(const std::string& name, std::string_view bytes)>& add);

// The pack the page's module carries (a source made at build time by
// embed.js): the files its program reads before its title waits for a key.
extern const unsigned char kEmbeddedPack[];
extern const uint32_t kEmbeddedPackSize;

}  // namespace frontend
