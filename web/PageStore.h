#pragma once

namespace arcade {

// The store in the page: the SQLite file lives in the page's memory file system under
// kFolder, and IndexedDB keeps a copy of that folder, read back before the game starts
// (page.js). SQLite's writes there are counted; after a frame that wrote, Persist copies the
// folder to IndexedDB in one transaction, and the page runs no further frame until it is done.
namespace page_store {

inline constexpr const char* kFolder = "/store";
inline constexpr const char* kPath = "/store/progress.sqlite";

// From here on, every write, truncation or deletion SQLite makes marks the store changed.
void CountWrites();
bool Changed();
// Copies the folder to IndexedDB and clears the mark.
void Persist();
// A copy is on its way to IndexedDB.
bool Persisting();

}  // namespace page_store

}  // namespace arcade
