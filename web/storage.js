// Runs before the game's main: the folders where the game keeps settings, progress and replays
// ($HOME's .config and .local/share, SDL's data folder /libsdl) are mounted on IndexedDB and read
// back from it, so they survive a page reload. Module.persistStorage copies them back after each
// whole write; a copy asked for while one is running follows it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folders = ['/home/web_user', '/libsdl'];
  folders.forEach(function (folder) {
    try { FS.mkdir(folder); } catch (e) { /* it exists */ }
    FS.mount(IDBFS, {}, folder);
  });
  Module.addRunDependency('storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('vexmoor: the stored settings, progress and replays cannot be read: ' + error);
    Module.removeRunDependency('storage');
  });
});

(function () {
  var running = false, again = false;
  function copy() {
    running = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) console.warn('vexmoor: the browser storage did not take the write: ' + error);
      running = false;
      if (again) copy();
      else if (Module.storageIdle) Module.storageIdle();
    });
  }
  Module.persistStorage = function () {
    if (running) again = true;
    else copy();
  };
  Module.storageBusy = function () { return running; };
})();
