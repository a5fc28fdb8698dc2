#pragma once

#include <optional>
#include <string>

namespace web {

// The kept folder's copy in IndexedDB, which js/platform.js loads before main and refreshes.
//
// Why the browser refused the folder when the page loaded it (IndexedDB missing, as in some
// private windows, or failing to open); nothing when it is kept.
std::optional<std::string> StorageRefusal();

// The store committed a transaction: the page copies the folder to IndexedDB within its sync
// interval. Called on the frame thread.
void NoteStoreCommitted();

}  // namespace web
