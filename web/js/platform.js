// The browser's side of web/, linked into redoubt.js ahead of the game (--pre-js), so it sees the
// runtime's FS and IDBFS. It keeps /data in IndexedDB, shows the page's notice line, offers
// screenshots as downloads and sends the log's lines to the console by their level. The game calls
// it through Module.redoubtPlatform; the page needs only a #notice element.
(function () {
  // The game's worker threads load this script too; the page and its storage belong to the main one.
  if (typeof document == 'undefined') return;

  // The most writes a crashed tab can lose: the store's commits reach IndexedDB at most this long
  // after they return. A hidden, closed or reloaded page copies at once.
  var kSyncIntervalMs = 1000;
  var kKeptFolder = '/data';

  var refusal = '';      // why the browser will not keep /data, once it said so
  var loaded = false;    // /data came from IndexedDB: from then on it may be copied back
  var changed = false;   // a commit since the last copy began
  var syncing = false;
  var leaving = false;   // the page is hidden or going: what is pending cannot wait for a timer
  var timer = null;
  var lastStart = -Infinity;
  var lastCommitMs = -1;  // the file time the last commit left

  function showNotice(text) {
    var notice = document.getElementById('notice');
    if (!notice) return;
    notice.textContent = text;
    notice.hidden = !text;
  }

  function indexedDbPresent() {
    try {
      return typeof indexedDB != 'undefined' && !!indexedDB;
    } catch (error) {
      return false;  // a browser that forbids storage may throw on the very name
    }
  }

  // IDBFS copies a file when its time differs from its copy's, in milliseconds. Two commits in
  // one millisecond with a copy reading the file between them would leave the second uncopied,
  // so the files the second touched get a later time.
  function stampLaterThan(ms) {
    var stamp = ms + 1;
    (function walk(folder) {
      FS.readdir(folder).forEach(function (name) {
        if (name == '.' || name == '..') return;
        var path = folder + '/' + name;
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) return walk(path);
        if (stat.mtime.getTime() >= ms) FS.utime(path, stamp, stamp);
      });
    })(kKeptFolder);
    return stamp;
  }

  function copyToIndexedDb() {
    timer = null;
    if (!changed || syncing) return;
    changed = false;
    syncing = true;
    lastStart = performance.now();
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        err('error: storage: the browser refused to keep the progress (' + error + ')');
        showNotice('Progress cannot be saved in this browser');
        changed = true;  // the next commit tries again: the quota may have room by then
        return;
      }
      showNotice('');
      if (changed && leaving) copyToIndexedDb();
      if (changed) schedule();
    });
  }

  // The next copy, one interval after the last one began.
  function schedule() {
    if (!loaded || timer !== null || syncing) return;
    timer = setTimeout(copyToIndexedDb, Math.max(0, lastStart + kSyncIntervalMs - performance.now()));
  }

  function noteCommit() {
    lastCommitMs = Date.now() <= lastCommitMs ? stampLaterThan(lastCommitMs) : Date.now();
    changed = true;
    schedule();
  }

  // Leaving the page: copy what is pending now, in the event itself, while the page still runs.
  function copyNow() {
    leaving = true;
    if (!loaded || !changed) return;
    if (timer !== null) clearTimeout(timer);
    timer = null;
    if (!syncing) copyToIndexedDb();
  }

  function refuse(reason) {
    refusal = String(reason || 'unknown reason');
  }

  // Before main: /data mounted and filled from IndexedDB, or the reason it cannot be.
  function loadKeptFolder() {
    try {
      FS.mkdir(kKeptFolder);
    } catch (error) {
      // Already there: a page that mounted it itself.
    }
    if (typeof IDBFS == 'undefined') return refuse('the game was linked without IDBFS');
    if (!indexedDbPresent()) return refuse('IndexedDB is not available');
    try {
      FS.mount(IDBFS, {}, kKeptFolder);
    } catch (error) {
      return refuse(error);
    }
    addRunDependency('redoubt-kept-folder');
    FS.syncfs(true, function (error) {
      if (error) {
        refuse(error);
      } else {
        loaded = true;
      }
      removeRunDependency('redoubt-kept-folder');
    });
  }

  function offerDownload(path, name) {
    var bytes = FS.readFile(path);
    var url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 0);
    FS.unlink(path);
  }

  // The log writes every line to stderr with its level in front ("error: ", "warning: ").
  function routeLogLines() {
    var toError = Module['printErr'] || console.error.bind(console);
    var toLog = Module['print'] || console.log.bind(console);
    Module['printErr'] = function (line) {
      if (/^error: /.test(line)) return toError(line);
      if (/^warning: /.test(line)) return console.warn(line);
      return toLog(line);
    };
  }

  routeLogLines();
  Module['preRun'] = [].concat(Module['preRun'] || [], [loadKeptFolder]);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState == 'hidden') return copyNow();
    leaving = false;
  });
  window.addEventListener('pagehide', copyNow);

  Module['redoubtPlatform'] = {
    storageRefusal: function () { return refusal; },
    noteCommit: noteCommit,
    showNotice: showNotice,
    offerDownload: offerDownload,
  };
})();
