#pragma once
// The player's data folder in a browser: a folder of the page's memory that is loaded from, and
// saved to, the browser's own storage (IndexedDB).

namespace kickrally::web {

// Makes `folder` and fills it with what the browser kept of it, then calls `then` with true; with
// false when the browser keeps nothing for this page (storage blocked, a private window that
// refuses it...), and the folder lives in memory only.
void MountSaveFolder(const char* folder, void (*then)(bool kept));

// From now on, each time SQLite makes a write durable (every commit of the settings store), the
// data folder is saved to the browser's storage as soon as the game's current step is over: a
// write the game was told is stored survives the tab being closed or the page reloaded. Call it
// before the store opens.
void SaveEveryCommit();

// How many saves have finished, and how many failed (a failure is also shown on the page).
int SavesDone();
int SavesFailed();

}  // namespace kickrally::web
