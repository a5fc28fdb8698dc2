// web/js/platform.js against a stand-in page and file system, on a clock of its own:
// node tests/web/js/platform.test.js web/js/platform.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const vm = require('vm');

const source = fs.readFileSync(process.argv[2], 'utf8');

// One page load: the script's world with the runtime names it uses, and a clock that only moves
// when a test says so.
function loadPage({indexedDb = true, loadError = null} = {}) {
  const page = {now: 0, timers: [], syncs: [], listeners: {}, errors: [], logged: [], dependencies: new Set()};
  const notice = {textContent: '', hidden: true};
  const files = {'/data/prefs.db': 0};
  const context = {
    Module: {},
    document: {
      getElementById: id => (id === 'notice' ? notice : null),
      addEventListener: (type, listener) => { page.listeners[type] = listener; },
      visibilityState: 'visible',
    },
    window: {addEventListener: (type, listener) => { page.listeners[type] = listener; }},
    performance: {now: () => page.now},
    Date: {now: () => 1e6 + page.now},
    setTimeout: (fn, ms) => { page.timers.push({at: page.now + ms, fn}); return page.timers.length; },
    clearTimeout: id => { if (page.timers[id - 1]) page.timers[id - 1].fn = null; },
    console: {error: line => page.errors.push(line), log: line => page.logged.push(line), warn: () => {}},
    IDBFS: {},
    FS: {
      mkdir: () => {},
      mount: () => {},
      syncfs: (populate, done) => {
        if (populate) return done(loadError);
        page.syncs.push({at: page.now, done});
      },
      readdir: () => ['.', '..', ...Object.keys(files).map(path => path.split('/').pop())],
      stat: path => ({mode: 0, mtime: {getTime: () => files[path]}}),
      isDir: () => false,
      utime: (path, atime, mtime) => { files[path] = mtime; },
    },
    addRunDependency: id => page.dependencies.add(id),
    removeRunDependency: id => page.dependencies.delete(id),
    err: line => page.errors.push(line),
  };
  if (indexedDb) context.indexedDB = {};
  vm.runInNewContext(source, context);
  context.Module.preRun.forEach(run => run());
  page.platform = context.Module.redoubtPlatform;
  page.module = context.Module;
  page.notice = notice;
  page.files = files;
  page.document = context.document;
  // Moves the clock, running each timer that comes due.
  page.advance = ms => {
    const end = page.now + ms;
    for (;;) {
      const due = page.timers.filter(t => t.fn && t.at <= end).sort((a, b) => a.at - b.at)[0];
      if (!due) break;
      page.now = Math.max(page.now, due.at);
      const fn = due.fn;
      due.fn = null;
      fn();
    }
    page.now = end;
  };
  // The copy under way ends, with `error` or not.
  page.finishSync = (error = null) => page.syncs[page.syncs.length - 1].done(error);
  return page;
}

const tests = {
  'commits within the interval make one copy, and the next interval another'() {
    const page = loadPage();
    assert.strictEqual(page.dependencies.size, 0, 'main waits for nothing once /data is loaded');
    page.platform.noteCommit();
    page.advance(0);
    assert.strictEqual(page.syncs.length, 1, 'the first commit is copied at once');
    for (let i = 0; i < 5; ++i) { page.advance(100); page.platform.noteCommit(); }
    page.finishSync();
    page.advance(100);
    assert.strictEqual(page.syncs.length, 1, 'no second copy within the interval');
    page.advance(400);
    assert.strictEqual(page.syncs.length, 2, 'the commits of the interval go in one copy');
    assert.strictEqual(page.syncs[1].at, 1000);
    page.finishSync();
    page.advance(5000);
    assert.strictEqual(page.syncs.length, 2, 'nothing to copy without a commit');
  },

  'a copy never starts while another runs'() {
    const page = loadPage();
    page.platform.noteCommit();
    page.advance(0);
    page.advance(1500);
    page.platform.noteCommit();
    page.advance(3000);
    assert.strictEqual(page.syncs.length, 1);
    page.finishSync();
    page.advance(0);
    assert.strictEqual(page.syncs.length, 2, 'what came during the copy follows it');
  },

  'a hidden or left page copies at once'() {
    for (const leave of ['visibilitychange', 'pagehide']) {
      const page = loadPage();
      page.platform.noteCommit();
      page.advance(0);
      page.finishSync();
      page.advance(10);
      page.platform.noteCommit();
      page.document.visibilityState = 'hidden';
      page.listeners[leave]();
      assert.strictEqual(page.syncs.length, 2, leave);
      assert.strictEqual(page.syncs[1].at, 10, leave);
    }
  },

  'a page left during a copy copies what came meanwhile as soon as that copy ends'() {
    const page = loadPage();
    page.platform.noteCommit();
    page.advance(0);
    page.platform.noteCommit();
    page.listeners.pagehide();
    assert.strictEqual(page.syncs.length, 1, 'one copy at a time');
    page.finishSync();
    assert.strictEqual(page.syncs.length, 2, 'no timer: a leaving page may run none');
  },

  'a second commit in the millisecond of the first gets a later file time'() {
    const page = loadPage();
    page.files['/data/prefs.db'] = 1e6;
    page.platform.noteCommit();
    page.advance(0);  // the copy reads the file as the first commit left it
    page.platform.noteCommit();
    assert.strictEqual(page.files['/data/prefs.db'], 1e6 + 1);
    page.platform.noteCommit();
    assert.strictEqual(page.files['/data/prefs.db'], 1e6 + 2);
    page.advance(10);
    page.files['/data/prefs.db'] = 1e6 + 10;
    page.platform.noteCommit();
    assert.strictEqual(page.files['/data/prefs.db'], 1e6 + 10, 'a commit in a later millisecond keeps its time');
  },

  'a failed copy says so once on the page, and a later good one clears it'() {
    const page = loadPage();
    page.platform.noteCommit();
    page.advance(0);
    page.finishSync('QuotaExceededError');
    assert.strictEqual(page.notice.textContent, 'Progress cannot be saved in this browser');
    assert.strictEqual(page.notice.hidden, false);
    assert.strictEqual(page.errors.filter(line => /^error: /.test(line)).length, 1);
    page.platform.noteCommit();
    page.advance(1000);
    assert.strictEqual(page.syncs.length, 2, 'the next commit tries again');
    page.finishSync();
    assert.strictEqual(page.notice.hidden, true);
  },

  'a browser without IndexedDB, or one that fails to load it, keeps nothing'() {
    for (const options of [{indexedDb: false}, {loadError: 'InvalidStateError'}]) {
      const page = loadPage(options);
      assert.notStrictEqual(page.platform.storageRefusal(), '');
      assert.strictEqual(page.dependencies.size, 0, 'main still starts');
      page.platform.noteCommit();
      page.listeners.pagehide();
      page.advance(5000);
      assert.strictEqual(page.syncs.length, 0);
    }
    assert.strictEqual(loadPage().platform.storageRefusal(), '');
  },

  'the log reaches the console by its level'() {
    const page = loadPage();
    page.module.printErr('error: preferences: cannot use /data/prefs.db');
    page.module.printErr('window run, seed 7');
    assert.deepStrictEqual(page.errors, ['error: preferences: cannot use /data/prefs.db']);
    assert.deepStrictEqual(page.logged, ['window run, seed 7']);
  },
};

let failed = 0;
for (const [name, test] of Object.entries(tests)) {
  try {
    test();
    console.log('ok   ' + name);
  } catch (error) {
    ++failed;
    console.log('FAIL ' + name + '\n' + error.stack);
  }
}
process.exit(failed ? 1 : 0);
