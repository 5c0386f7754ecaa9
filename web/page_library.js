// The game's calls into the page (web/browser_main.cpp and web/store_sync.cpp declare them).
mergeInto(LibraryManager.library, {
  // Mounts the browser's storage (IndexedDB) on the folder and reads it back; any failure leaves
  // a plain folder in memory. Calls kickrally_save_folder_ready(1 when kept, else 0).
  kickrally_mount_save_folder__deps: ['$FS', '$IDBFS'],
  kickrally_mount_save_folder: function(folderName) {
    var folder = UTF8ToString(folderName);
    var done = function(kept) { Module['_kickrally_save_folder_ready'](kept ? 1 : 0); };
    try {
      FS.mkdir(folder);
    } catch (error) {
    }
    if (typeof indexedDB === 'undefined') {
      done(false);
      return;
    }
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      done(false);
      return;
    }
    FS.syncfs(true, function(error) {
      if (error) {
        try {
          FS.unmount(folder);
          FS.mkdir(folder);
        } catch (ignored) {
        }
      }
      done(!error);
    });
  },

  // Saves the mounted folders to the browser's storage once the game's current step is over
  // (the commit that asked for it is then complete). One save at a time: one asked for while
  // another runs follows it, and covers every write before it.
  kickrally_schedule_save__deps: ['$FS'],
  kickrally_schedule_save: function() {
    var saves = Module['kickrallySaves'] || (Module['kickrallySaves'] =
        {scheduled: false, running: false, again: false, done: 0, failed: 0});
    var run = function() {
      saves.scheduled = false;
      if (saves.running) {
        saves.again = true;
        return;
      }
      saves.running = true;
      FS.syncfs(false, function(error) {
        saves.running = false;
        if (error) {
          saves.failed++;
          if (Module['showNotice']) {
            Module['showNotice']('Your progress could not be saved in this browser.');
          }
        } else {
          saves.done++;
        }
        if (saves.again) {
          saves.again = false;
          run();
        }
      });
    };
    if (!saves.scheduled) {
      saves.scheduled = true;
      setTimeout(run, 0);
    }
  },

  // Saves finished (failed: those that failed).
  kickrally_saves_counted: function(failed) {
    var saves = Module['kickrallySaves'];
    return saves ? (failed ? saves.failed : saves.done) : 0;
  },

  // What stopped the game, or a notice over the game, in the page.
  kickrally_show_problem: function(text) {
    if (Module['showProblem']) Module['showProblem'](UTF8ToString(text));
  },
  kickrally_show_notice: function(text) {
    if (Module['showNotice']) Module['showNotice'](UTF8ToString(text));
  },

  // Whether the page's address asks for the scripted player ("?autoplay").
  kickrally_autoplay_asked: function() {
    return new URLSearchParams(location.search).has('autoplay') ? 1 : 0;
  },
});
